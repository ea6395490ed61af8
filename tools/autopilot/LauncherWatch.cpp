#include "tools/autopilot/LauncherWatch.h"

#include <algorithm>
#include <cmath>

#include "game/objectives/MissileFireScirpt.h"

namespace tools {

using engine::vec3;

namespace {

constexpr float kWatchAhead = 90.f;   // metres of road ahead a driver watches, as for hazards
constexpr float kShallowest = 0.25f;  // sine of the flattest crossing counted: a line along the road is as bad
constexpr float kCommitted = 1.f;     // metres past its stop: the truck is in the line and drives out

float across(vec3 along, vec3 from, vec3 p) { return along.x * (p.z - from.z) - along.z * (p.x - from.x); }

}  // namespace

void LauncherWatch::find(const ScenePerception& eyes) { launchers_ = rule_.wait ? eyes.launchers() : decltype(launchers_){}; }

float LauncherWatch::holdAt(const ScenePerception& eyes, const Route& route, float s, const TruckShape& shape) const {
  float hold = 1e30f;
  if (route.empty()) return hold;
  const float first = std::max(0.f, s - shape.tail), last = std::min(route.length(), s + kWatchAhead);
  for (const auto& launcher : launchers_) {
    if (!launcher) continue;
    const std::optional<LineOfFire> line = eyes.lineOfFire(*launcher);
    if (!line) continue;
    for (float x = first; x < last; x += 1.f) {
      const vec3 a = route.at(x), b = route.at(std::min(x + 1.f, last));
      const float sa = across(line->along, line->from, a), sb = across(line->along, line->from, b);
      if ((sa > 0) == (sb > 0) && sa != 0) continue;
      const float f = sa / (sa - sb), sCross = x + f * std::min(1.f, last - x);
      const vec3 cross = a + (b - a) * f;
      const vec3 t = route.tangent(sCross);
      const float sine = std::max(kShallowest, std::abs(t.x * line->along.z - t.z * line->along.x));
      const float cosine = std::sqrt(std::max(0.f, 1 - sine * sine));
      const float sideways = shape.halfWidth / sine;  // the truck's breadth along the line of fire
      const float ahead = glm::dot(cross - line->from, line->along);  // the crossing, as the missile sees it
      if (ahead > line->reach + sideways || ahead < -(line->halfLength + sideways + rule_.clearance)) continue;
      const float sHold = sCross - shape.front - shape.halfWidth * cosine / sine - line->halfWidth / sine - rule_.clearance;
      if (s > sHold + kCommitted) continue;
      // Silent yet: it fires only if the truck comes into its trigger before the stop.
      bool threat = line->sounding;
      for (float y = first; !threat && y <= std::min(last, sHold + shape.front); y += 1.f)
        threat = line->wakes(route.at(y), shape.halfWidth);
      if (threat) hold = std::min(hold, sHold);
    }
  }
  return hold;
}

}  // namespace tools
