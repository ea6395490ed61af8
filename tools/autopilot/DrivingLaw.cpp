#include "tools/autopilot/DrivingLaw.h"

#include <algorithm>
#include <cmath>

namespace tools {

using engine::vec3;

namespace {
constexpr float kTruckAcceleration = 2.5f;  // m/s² at full throttle, the truck's own figure
constexpr float kBrakeDeceleration = 6.f;   // m/s² with the pedal down
constexpr float kGravity = 9.81f;
}  // namespace

float DrivingLaw::braking() const { return std::clamp(load.lateral, 1.f, 2.5f); }

float DrivingLaw::lookahead(float speed) const { return std::clamp(3.5f + 0.7f * std::abs(speed), 4.f, 16.f); }

float DrivingLaw::steer(const Route& route, float s, const TruckState& truck, const TruckShape& shape) const {
  const vec3 rear = truck.position + truck.forward * shape.rearAxle;
  const float sRear = route.project(rear, s - 8, s + 8);
  const float ld = lookahead(truck.speed);
  vec3 aim = route.at(sRear + ld);
  if (sRear + ld > route.length())  // past the end: on along the last heading
    aim = route.at(route.length()) + route.tangent(route.length()) * (sRear + ld - route.length());
  const vec3 d = aim - rear;
  const float along = glm::dot(d, truck.forward), across = glm::dot(d, truck.right);
  const float dist = std::max(1.f, std::hypot(along, across));
  const float alpha = std::atan2(across, along);
  const float wheel = std::atan(2 * shape.wheelBase * std::sin(alpha) / dist);  // radians, right positive
  const float lock = glm::radians(std::max(1.f, truck.steerLock));
  return std::clamp(wheel / lock, -1.f, 1.f);
}

float DrivingLaw::targetSpeed(const Route& route, float s, float stopAt, const std::vector<SpeedLimit>& limits) const {
  const float a = braking();
  float v = load.topSpeed;
  const float end = std::min(route.length(), s + 90.f);
  for (float x = s; x <= end; x += 1.f) {
    float limit = std::min(load.topSpeed, std::sqrt(load.lateral / std::max(route.curvature(x), 1e-4f)));
    for (const SpeedLimit& l : limits)
      if (x >= l.from && x <= l.to) limit = std::min(limit, l.speed);
    if (x >= stopAt) limit = 0;
    v = std::min(v, std::sqrt(limit * limit + 2 * a * std::max(0.f, x - s)));
    if (x >= stopAt) break;
  }
  if (stopAt < 1e29f) {  // the last metres to the stop at a crawl, so it lands on its mark
    const float left = stopAt - s;
    v = std::min(v, std::max(0.f, std::sqrt(2 * a * std::max(0.f, left)) * 0.8f));
    if (left < 12) v = std::min(v, 0.6f + 0.3f * left);
    if (left < 0.05f) v = 0;
  }
  return v;
}

game::DriveInput DrivingLaw::pedals(float speed, float target, float climb) const {
  game::DriveInput in;
  const float err = target - speed;
  const float hill = std::max(0.f, kGravity * climb / kTruckAcceleration);  // what holding speed up the slope takes
  const float most = std::clamp(load.lateral / kTruckAcceleration + hill, 0.3f, 1.f);  // the load's grip for a start
  if (target <= 0.01f) {
    in.brake = speed > 1.f ? std::clamp(braking() / kBrakeDeceleration + 0.1f, 0.f, 1.f) : 1.f;
  } else if (err > 0) {
    in.throttle = std::clamp(0.12f + hill + 0.8f * err, 0.f, most);
  } else if (err < -0.4f) {
    in.brake = std::clamp(-err * 0.3f, 0.f, braking() / kBrakeDeceleration);
  }
  return in;
}

}  // namespace tools
