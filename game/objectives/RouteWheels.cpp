/*
 * Projects the navigation agent's velocity onto the object's forward axis each frame, so backing
 * up gives a negative speed and the wheels roll back.
 */
#include "game/objectives/RouteWheels.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"

namespace game {

void RouteWheels::LateUpdate() {
  const auto* agent = gameObject().getComponent<engine::NavAgent>();
  if (!agent || radius <= 0.f) return;
  const float speed = glm::dot(agent->velocity(), gameObject().forward());
  // Distance over radius is an angle in radians: 0.9 m at radius 0.45 is 2 rad, about 114.6
  // degrees.
  rolled_ = std::fmod(rolled_ + glm::degrees(speed * engine::Time::deltaTime() / radius), 360.f);
  for (const auto& wheel : wheels)
    if (wheel) wheel->setLocalRotation(engine::eulerToQuat(engine::vec3(rolled_, 0.f, 0.f)));
}

}  // namespace game
