#include "engine/core/Math.h"

#include <cmath>

namespace engine {

quat eulerToQuat(vec3 d) {
  const vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

float wrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360.f;
  return a >= 360.f ? 0.f : a;
}

vec3 quatToEuler(quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
  // R = Ry * Rx * Rz: row 1 is (cos p sin r, cos p cos r, -sin p).
  const float sinPitch = glm::clamp(-m[2][1], -1.f, 1.f);
  const float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: put all of the turn into yaw
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {wrapAngle(glm::degrees(pitch)), wrapAngle(glm::degrees(yaw)), wrapAngle(glm::degrees(roll))};
}

}  // namespace engine
