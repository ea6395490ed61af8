#include "tools/autopilot/AnimalWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavAgent.h"

namespace tools {

using engine::vec3;

namespace {

constexpr float kStrideSeconds = 3.f;  // how far ahead an animal's walk is read
constexpr float kStrideStep = 0.5f;
constexpr float kRoom = 0.6f;          // metres kept between the truck's side and an animal
constexpr float kRoomPerSpeed = 0.08f; // more of it per m/s of the truck's speed: less time to stop
constexpr float kGrazingRoom = 0.3f;   // metres kept from one that stands grazing
constexpr float kStanding = 0.2f;      // m/s: slower than this an animal stands
constexpr float kStandOff = 2.f;       // metres between the truck's front and an animal it waits for
constexpr float kClearSeconds = 1.f;   // the way stays clear this long before the truck goes on
constexpr float kFallbackSize = 0.8f;  // metres round an animal without colliders
constexpr float kMargin = 3.f;         // metres past where the truck's front could be by then that still count

}  // namespace

float AnimalWatch::holdAt(const Route& route, float s, float speed, const TruckShape& shape, float dt) {
  float hold = 1e30f;
  if (!route.empty()) {
    const float first = std::max(0.f, s), last = std::min(route.length(), s + 60.f);
    for (const Walker& w : walkers_) {
      const engine::SceneObject* body = w.body.get();
      if (!body || !body->activeInHierarchy()) continue;
      const auto* agent = body->getComponent<engine::NavAgent>();
      vec3 v = agent ? agent->velocity() : vec3(0.f);
      v.y = 0;
      const Footprint now = ScenePerception::footprint(*body, kFallbackSize);
      // One grazing beside the way is passed slowly; only one that walks gets room to step out.
      const float room = shape.halfWidth + (glm::length(v) > kStanding ? kRoom + kRoomPerSpeed * std::abs(speed) : kGrazingRoom), reach = now.halfLength + now.halfWidth;
      for (float t = 0; t <= kStrideSeconds; t += kStrideStep) {
        Footprint then = now;
        then.middle += v * t;
        for (const float end : {-now.halfLength, 0.f, now.halfLength}) {
          const float x = route.project(then.middle + then.along * end, first, last);
          if (x <= first || x >= last) continue;  // nearest an end: behind the truck's middle or far off
          if (then.distance(route.at(x)) > room) continue;
          // Only where the truck could be by then, were it not to stop.
          if (x - reach - s > shape.front + std::abs(speed) * t + kMargin) continue;
          hold = std::min(hold, x - reach - shape.front - kStandOff);
        }
      }
    }
  }
  // Once held it waits till the way has stayed clear a moment: a stride is not a steady signal.
  if (hold < 1e29f) {
    clearFor_ = 0;
    lastHold_ = hold;
  } else if ((clearFor_ += dt) < kClearSeconds) {
    hold = lastHold_;
  }
  return std::max(hold, s);  // one already beside the truck: stand still
}

}  // namespace tools
