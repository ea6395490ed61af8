#include "tools/autopilot/Route.h"

#include <algorithm>
#include <cmath>

namespace tools {

using engine::vec3;

namespace {
float flatDistance(vec3 a, vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

Route::Route(const std::vector<vec3>& corners, float spacing) {
  if (corners.empty()) return;
  points_.push_back(corners.front());
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const vec3 a = corners[i - 1], b = corners[i];
    const float d = flatDistance(a, b);
    // A 2.5 m leg at 1 m spacing is cut into 3 equal pieces of about 0.83 m, so the corners
    // themselves stay on the route.
    const int n = std::max(1, int(std::ceil(d / spacing)));
    if (d < 1e-3f) continue;
    for (int k = 1; k <= n; ++k) points_.push_back(a + (b - a) * (float(k) / float(n)));
  }
  measure();
}

void Route::measure() {
  s_.assign(points_.size(), 0.f);
  for (std::size_t i = 1; i < points_.size(); ++i) s_[i] = s_[i - 1] + flatDistance(points_[i - 1], points_[i]);
}

float Route::project(vec3 p, float from, float to) const {
  if (points_.size() < 2) return 0;
  float best = 1e30f, bestS = 0;
  // The arc lengths only grow: the stretch looked at starts at `from` and ends past `to`.
  const std::size_t first = std::max<std::size_t>(1, std::lower_bound(s_.begin(), s_.end(), from) - s_.begin());
  for (std::size_t i = first; i < points_.size() && s_[i - 1] <= to; ++i) {
    const vec3 a = points_[i - 1], b = points_[i];
    const float len = s_[i] - s_[i - 1];
    if (len <= 0) continue;
    const float t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.z - a.z) * (b.z - a.z)) / (len * len), 0.f, 1.f);
    const float d = flatDistance(p, a + (b - a) * t);
    if (d < best) best = d, bestS = s_[i - 1] + t * len;
  }
  return bestS;
}

vec3 Route::at(float s) const {
  if (points_.empty()) return vec3(0.f);
  if (s <= 0) return points_.front();
  if (s >= length()) return points_.back();
  // The first point beyond s; the two returns above ensure that it exists and has a point before
  // it.
  const std::size_t i = std::size_t(std::upper_bound(s_.begin(), s_.end(), s) - s_.begin());
  const float len = s_[i] - s_[i - 1];
  return len > 0 ? points_[i - 1] + (points_[i] - points_[i - 1]) * ((s - s_[i - 1]) / len) : points_[i];
}

vec3 Route::tangent(float s) const {
  const float half = 0.75f;
  float a = std::max(0.f, s - half), b = std::min(length(), s + half);
  // Past either end the window turns empty or negative, so the last or first metre of the route
  // gives the heading instead.
  if (b - a < 0.1f) a = std::max(0.f, b - 1.f), b = std::min(length(), a + 1.f);
  vec3 d = at(b) - at(a);
  d.y = 0;
  const float n = glm::length(d);
  return n > 1e-6f ? d / n : vec3(0, 0, 1);
}

vec3 Route::normal(float s) const {
  const vec3 t = tangent(s);
  return vec3(t.z, 0, -t.x);
}

float Route::curvature(float s) const {
  // The turn of the heading over a few metres, as a player judges a bend.
  const float span = 3.f;
  const float a = std::max(0.f, s - span), b = std::min(length(), s + span);
  if (b - a < 1.f) return 0;
  const vec3 ta = tangent(a), tb = tangent(b);
  // The signed angle between the two headings, from their cross and dot products. On a bend of 10
  // m radius they differ by about 0.6 rad over 6 m, giving 0.1 per metre.
  const float turn = std::atan2(ta.x * tb.z - ta.z * tb.x, ta.x * tb.x + ta.z * tb.z);
  return std::abs(turn) / (b - a);
}

}  // namespace tools
