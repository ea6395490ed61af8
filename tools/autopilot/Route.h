#pragma once
// A path on the ground as points 1 m apart (y ignored): arc length, nearest point, headings,
// curvature. The pure-pursuit steering and the speed plan both read it.
#include <vector>

#include "engine/core/Math.h"

namespace tools {

class Route {
 public:
  Route() = default;
  // Resampled every `spacing` metres along the corners given.
  explicit Route(const std::vector<engine::vec3>& corners, float spacing = 1.f);

  bool empty() const { return points_.size() < 2; }
  float length() const { return s_.empty() ? 0.f : s_.back(); }
  const std::vector<engine::vec3>& points() const { return points_; }
  // The arc length of the route point nearest `p`, searched from `near` onwards when given.
  float project(engine::vec3 p, float from = 0, float to = 1e30f) const;
  engine::vec3 at(float s) const;
  engine::vec3 tangent(float s) const;  // flat, unit
  engine::vec3 normal(float s) const;   // flat, unit, to the right of the tangent
  float curvature(float s) const;       // 1/m, unsigned, over a few metres
  // Each point moved sideways by offset(s) metres (positive to the right).
  template <class F> Route shifted(F offset) const {
    Route r = *this;
    for (std::size_t i = 0; i < points_.size(); ++i) r.points_[i] += normal(s_[i]) * offset(s_[i]);
    r.measure();
    return r;
  }

 private:
  void measure();
  std::vector<engine::vec3> points_;
  std::vector<float> s_;
};

}  // namespace tools
