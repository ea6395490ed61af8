#pragma once
// The menu camera: after every frame it circles its target from the touch axes, at the distance
// and within the pitch its OrbitSettings allow.
#include "engine/core/Reflection.h"
#include "game/cameras/OrbitSettings.h"

namespace game {

class CameraMove : public engine::Component {
  SR_COMPONENT(CameraMove)
 public:
  engine::Handle<engine::SceneObject> target;  // none or destroyed: the camera stays still
  OrbitSettings orbitSettings;                 // others hold this same record and change it
  engine::Handle<engine::SceneObject> m_transform;  // the own object, taken when enabled

  void OnEnable() override;
  void LateUpdate() override { DoMouseOrbit(); }
  void DoMouseOrbit();

  static void reflect(engine::TypeBuilder<CameraMove>& t);

 private:
  // Start at nothing: the first steps turn the camera to yaw 0 and the lowest allowed pitch.
  float m_orbitX = 0.f;
  float m_orbitY = 0.f;
  float m_orbitDistance = 0.f;
};

}  // namespace game
