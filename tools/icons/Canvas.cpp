/*
 * Builds shapes as closures that return a signed distance, and paints them pixel by pixel.
 * Combined shapes hold copies of their operands, so they outlive the calls that made them. Nothing
 * is drawn until fill samples the finished shape at each pixel's centre and blends over earlier
 * fills, so the order of fills matters.
 */
#include "tools/icons/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stb_image_write.h>

namespace icons {

void Canvas::fill(const Shape& shape, vec4 colour) {
  const float pixel = 1.f / float(size_);
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      const vec2 p((float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel);
      // Half a pixel inside the edge gives full cover, on the edge 0.5, half a pixel outside 0.
      const float cover = std::clamp(0.5f - shape(p) / pixel, 0.f, 1.f) * colour.a;
      if (cover <= 0.f) continue;
      vec4& d = pixels_[std::size_t(y) * std::size_t(size_) + std::size_t(x)];
      const float a = cover + d.a * (1.f - cover);
      // Colours are stored unmultiplied, so both are weighted by alpha, then divided by the new
      // alpha; the floor keeps a tiny one from blowing up.
      const glm::vec3 rgb = (glm::vec3(colour) * cover + glm::vec3(d) * d.a * (1.f - cover)) / std::max(a, 1e-6f);
      d = vec4(rgb, a);
    }
}

bool Canvas::writePng(const std::filesystem::path& file) const {
  std::vector<unsigned char> out(pixels_.size() * 4);
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    for (int c = 0; c < 4; ++c)
      out[i * 4 + std::size_t(c)] = static_cast<unsigned char>(std::lround(std::clamp(pixels_[i][c], 0.f, 1.f) * 255.f));
  return stbi_write_png(file.c_str(), size_, size_, 4, out.data(), size_ * 4) != 0;
}

Shape circle(vec2 c, float r) {
  return [=](vec2 p) { return glm::length(p - c) - r; };
}

Shape roundedBox(vec2 c, vec2 half, float r) {
  return [=](vec2 p) {
    // `half` already includes the rounding: the corner centres lie `r` inside it.
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
  };
}

Shape segment(vec2 a, vec2 b, float w) {
  return [=](vec2 p) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping to the ends rounds them; `a` and `b` must differ.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - w * 0.5f;
  };
}

Shape polygon(std::vector<vec2> v) {
  return [v = std::move(v)](vec2 p) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const vec2 e = v[j] - v[i], w = p - v[i];
      const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
      d = std::min(d, glm::dot(b, b));
      // Each edge crossed flips the sign, so winding doesn't matter; the half-open test counts a
      // shared corner once.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Shape triangle(vec2 a, vec2 b, vec2 c) { return polygon({a, b, c}); }

Shape arc(vec2 c, float r, float w, float from, float to) {
  const auto at = [&](float deg) {
    const float a = deg * std::numbers::pi_v<float> / 180.f;
    return c + r * vec2(std::sin(a), -std::cos(a));
  };
  const vec2 e0 = at(from), e1 = at(to);
  return [=](vec2 p) {
    const vec2 d = p - c;
    // The angle is only ever raised, so a sweep over the top needs `to` above 360, as in 270 to
    // 450.
    float angle = std::atan2(d.x, -d.y) * 180.f / std::numbers::pi_v<float>;
    while (angle < from) angle += 360.f;
    if (angle <= to) return std::abs(glm::length(d) - r) - w * 0.5f;
    return std::min(glm::length(p - e0), glm::length(p - e1)) - w * 0.5f;
  };
}

Shape unite(Shape a, Shape b) {
  return [=](vec2 p) { return std::min(a(p), b(p)); };
}
Shape subtract(Shape a, Shape b) {
  return [=](vec2 p) { return std::max(a(p), -b(p)); };
}
Shape intersect(Shape a, Shape b) {
  return [=](vec2 p) { return std::max(a(p), b(p)); };
}

}  // namespace icons
