#include "game/vehicle/FollowCamera.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

constexpr const char* kViewNames[] = {"chase", "hood", "wheel", "fixed"};

// Where the truck is drawn this frame: between its last two physics steps.
engine::Pose drawnPose(const engine::SceneObject& truck) {
  const engine::PhysicsWorld* world = engine::context().physics();
  if (const auto* rb = truck.getComponent<engine::Rigidbody>(); rb && rb->bulletBody() && world)
    return rb->interpolatedPose(engine::clamp01(world->interpolationAlpha()));
  return {truck.position(), truck.rotation()};
}

}  // namespace

// A direction of almost no length gives no rotation, since it cannot be normalized. Direction (1,
// 0, 0) gives yaw 90 and pitch 0; an upward direction gives a negative pitch. The clamp keeps
// rounding from pushing asin out of its range.
engine::quat lookRotation(engine::vec3 direction) {
  if (glm::length(direction) < 1e-5f) return engine::quat(1, 0, 0, 0);
  const engine::vec3 d = glm::normalize(direction);
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  const float pitch = glm::degrees(-std::asin(std::clamp(d.y, -1.f, 1.f)));
  return engine::eulerToQuat({pitch, yaw, 0});
}

void FollowCamera::reflect(engine::TypeBuilder<FollowCamera>& t) {
  SR_FIELD(t, target);
  SR_FIELD(t, distance);
  SR_FIELD(t, height);
  SR_FIELD(t, lookHeight);
  SR_FIELD(t, smoothing);
  t.readOnly("view", &FollowCamera::viewName);
  t.readOnly("shaking", &FollowCamera::shaking);
  t.method("ChangeView", &FollowCamera::changeView);
}

std::string FollowCamera::viewName() const { return kViewNames[int(view_)]; }

engine::SceneObject* FollowCamera::truck() {
  if (!target) target = engine::Handle<engine::SceneObject>(engine::context().runtime().findWithTag("PlayerCar"));
  return target.get();
}

void FollowCamera::changeView() {
  // Fixed is 3, and (3 + 1) % 4 leads back to chase. The 4 and the order of kViewNames have to
  // follow the View enum.
  view_ = View((int(view_) + 1) % 4);
  enterView(false);
}

void FollowCamera::enterView(bool snap) {
  engine::SceneObject& self = gameObject();
  engine::SceneObject* car = truck();
  engine::SceneObject* mount = nullptr;
  if (car && view_ == View::Hood) mount = hoodCameraMount(*car);
  if (car && view_ == View::Wheel) mount = wheelCameraMount(*car);
  const bool wasMoving = moving_;
  moving_ = true;  // reparenting re-enables the camera: its own move must not start another
  if (mount) {
    self.setParent(mount, false);
    // Clearing the local pose after the parent is set puts the camera exactly on the mount,
    // whatever pose it had before.
    self.setLocalPosition(engine::vec3(0.f));
    self.setLocalRotation(engine::quat(1, 0, 0, 0));
  } else if (self.parent()) {
    self.setParent(nullptr, true);  // chase and fixed stand free
  }
  moving_ = wasMoving;
  if (!mount && car && view_ == View::Chase) chase(*car, snap);
}

void FollowCamera::Start() { enterView(true); }

void FollowCamera::OnEnable() {
  // Puts the camera back on the mount that OnDisable took it off.
  if (!moving_ && (view_ == View::Hood || view_ == View::Wheel)) enterView(false);
}

void FollowCamera::OnDisable() {
  // Disabled, the camera stays where it is, so it leaves a mount that would carry it along; not
  // when its object goes inactive or is destroyed with the truck, which it then goes with.
  if (moving_ || !gameObject().parent() || !gameObject().activeInHierarchy()) return;
  moving_ = true;
  gameObject().setParent(nullptr, true);
  moving_ = false;
}

void FollowCamera::chase(engine::SceneObject& car, bool snap) {
  const engine::Pose pose = drawnPose(car);
  engine::vec3 ahead = pose.rotation * engine::kForward;
  ahead.y = 0;
  // A truck pointing straight up or down has no level heading, so the world's forward axis stands
  // in.
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : engine::kForward;
  const engine::vec3 wanted = pose.position - ahead * distance + engine::kUp * height;
  engine::SceneObject& self = gameObject();
  // The share of the gap closed depends on time, not on frame count: at smoothing 5, one frame of
  // 0.02 s closes about 9.5 percent, and two of 0.01 s close the same together. A snap closes all
  // of it.
  const float follow = snap ? 1.f : 1.f - std::exp(-smoothing * engine::Time::deltaTime());
  const engine::vec3 at = self.position() + (wanted - self.position()) * follow;
  // Aims from the eased position, not the wanted one, so the truck stays centred while the camera
  // lags behind.
  self.setPositionAndRotation(at, lookRotation(pose.position + engine::kUp * lookHeight - at));
}

void FollowCamera::LateUpdate() {
  engine::SceneObject* car = truck();
  if (!car) return;
  engine::SceneObject& self = gameObject();
  // Last frame's jolt off first: the chase view eases on from where the view itself stood.
  if (shakeOffset_ != engine::vec3(0.f)) {
    if (self.parent()) self.setLocalPosition(engine::vec3(0.f));  // on a mount it sits at the mount
    else self.setPosition(self.position() - shakeOffset_);
  }
  shakeOffset_ = shake_.advance(engine::Time::deltaTime());
  if (view_ == View::Chase) {
    chase(*car, false);
  } else if (view_ == View::Fixed) {
    self.setRotation(lookRotation(drawnPose(*car).position + engine::kUp * lookHeight - self.position()));
  }
  if (shakeOffset_ != engine::vec3(0.f)) self.setPosition(self.position() + shakeOffset_);
}


}  // namespace game
