#pragma once
// The garage's showcase camera: circles its target by itself, 20 degrees a second plus a
// little each frame, easing its shown angles toward the wanted ones.
#include "engine/core/Reflection.h"

namespace game {

class TCS_OrbitCamera : public engine::Component {
  SR_COMPONENT(TCS_OrbitCamera)
 public:
  engine::Handle<engine::SceneObject> target;  // none or destroyed: the camera stays still
  float distance = 10.f;
  float xSpeed = 5.f;  // extra yaw per frame, in units of 0.02 degree
  float x = 0.f;       // wanted yaw, degrees; taken from the camera at start
  float y = 0.f;       // wanted pitch, degrees
  float smoothX = 0.f;  // shown yaw
  float smoothY = 0.f;  // shown pitch

  void Start() override;
  void LateUpdate() override;

  static void reflect(engine::TypeBuilder<TCS_OrbitCamera>& t);
};

}  // namespace game
