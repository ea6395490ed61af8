#pragma once
// A square RGBA picture painted with shapes given by signed distances (negative inside), each
// edge smoothed over one pixel. Coordinates run 0..1 across and down the picture.
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace icons {

using glm::vec2;
using glm::vec4;
using Shape = std::function<float(vec2)>;  // signed distance in picture units

class Canvas {
 public:
  explicit Canvas(int size) : size_(size), pixels_(std::size_t(size) * std::size_t(size), vec4(0.f)) {}
  // Paints a colour over the picture where the shape covers it.
  void fill(const Shape& shape, vec4 colour);
  bool writePng(const std::filesystem::path& file) const;
  int size() const { return size_; }

 private:
  int size_;
  std::vector<vec4> pixels_;  // straight (not premultiplied) alpha
};

// Shapes, and how they combine.
Shape circle(vec2 centre, float radius);
Shape roundedBox(vec2 centre, vec2 half, float radius);
Shape segment(vec2 a, vec2 b, float width);
Shape triangle(vec2 a, vec2 b, vec2 c);
// Part of a ring, from angle `from` to `to` in degrees clockwise from the top.
Shape arc(vec2 centre, float radius, float width, float from, float to);
Shape polygon(std::vector<vec2> points);  // convex or not, closed
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);

}  // namespace icons
