#pragma once
// The camera that follows the truck, on the camera object the game holds as `velkMainCamera`.
// Views cycle chase → hood → wheel → fixed → chase. In the hood and wheel views the camera is a
// child of the truck's mount of that name; in the fixed view it stays put and watches the truck.
// Disabled, it stays where it is. The chase view follows the truck's pose interpolated between
// physics steps, so it does not judder when frames and steps fall unevenly.
#include <string>

#include "engine/core/Reflection.h"
#include "game/vehicle/CameraShake.h"
#include "game/foundations/VehicleControl.h"

namespace game {

class FollowCamera : public FollowCameraControl {
  SR_COMPONENT(FollowCamera)
 public:
  enum class View { Chase, Hood, Wheel, Fixed };

  engine::Handle<engine::SceneObject> target;  // the truck's root; found by tag "PlayerCar" when unset
  float distance = 9;     // metres behind the truck in the chase view
  float height = 3.5f;    // metres above it
  float lookHeight = 1.2f;
  float smoothing = 5;    // per second: how fast the chase view catches up

  void changeView() override;
  View view() const { return view_; }
  std::string viewName() const;
  // A jolt of the view (an explosion near by), in every view, over the view's own motion.
  void shake(float strength, float seconds) { shake_.start(strength, seconds); }
  bool shaking() const { return shake_.active(); }

  void Start() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  static void reflect(engine::TypeBuilder<FollowCamera>& t);

 private:
  engine::SceneObject* truck();
  void enterView(bool snap);
  void chase(engine::SceneObject& truck, bool snap);

  View view_ = View::Chase;
  bool moving_ = false;
  CameraShake shake_;
  engine::vec3 shakeOffset_{0.f};  // added last frame, taken off before the view moves on
};

// A rotation whose forward axis points along `direction`, up kept towards +Y.
engine::quat lookRotation(engine::vec3 direction);

}  // namespace game
