#include "game/vehicle/BlastShake.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/vehicle/FollowCamera.h"

namespace game {

void BlastShake::Start() {
  engine::Camera* camera = engine::Camera::main();
  FollowCamera* follow = camera ? camera->gameObject().getComponent<FollowCamera>() : nullptr;
  if (!follow || radius <= 0.f) return;
  const float near = 1.f - glm::distance(camera->gameObject().position(), gameObject().position()) / radius;
  if (near > 0.f) follow->shake(strength * std::clamp(near, 0.2f, 1.f), seconds);
}

}  // namespace game
