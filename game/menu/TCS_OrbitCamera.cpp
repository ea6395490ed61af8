#include "game/menu/TCS_OrbitCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace game {

void TCS_OrbitCamera::Start() {
  x = gameObject().eulerAngles().y;
  // The rigid body is reached by name so the menu needs no physics of its own.
  engine::Component* body = gameObject().getComponent("Rigidbody");
  if (!body) return;
  if (const engine::FieldInfo* frozen = body->type().field("frozen")) {
    engine::json axes = frozen->get(body->type().self(body), engine::Runtime::current().refs());
    for (const char* axis : {"rotX", "rotY", "rotZ"})
      if (std::find(axes.begin(), axes.end(), axis) == axes.end()) axes.push_back(axis);
    try {
      frozen->set(body->type().self(body), axes, engine::Runtime::current().refs());
    } catch (const engine::FieldError& e) {
      engine::log::warn("TCS_OrbitCamera: cannot freeze the rigid body's rotation: ", e.what());
    }
  }
}

void TCS_OrbitCamera::LateUpdate() {
  const engine::SceneObject* aim = target.get();
  if (!aim) return;
  const float dt = engine::Time::deltaTime();
  x = x + xSpeed * 0.02f + 20.f * dt;
  const float blend = engine::clamp01(5.f * dt);
  smoothX = glm::mix(smoothX, x, blend);
  smoothY = glm::mix(smoothY, y, blend);
  const engine::quat rotation = engine::eulerToQuat({smoothY, smoothX, 0.f});
  const engine::vec3 position = aim->position() + rotation * engine::vec3(0.f, 0.f, -distance);
  gameObject().setRotation(rotation);
  gameObject().setPosition(position);
}

void TCS_OrbitCamera::reflect(engine::TypeBuilder<TCS_OrbitCamera>& t) {
  t.field("target", &TCS_OrbitCamera::target).field("distance", &TCS_OrbitCamera::distance);
  t.field("xSpeed", &TCS_OrbitCamera::xSpeed).field("x", &TCS_OrbitCamera::x).field("y", &TCS_OrbitCamera::y);
  t.field("smoothX", &TCS_OrbitCamera::smoothX).field("smoothY", &TCS_OrbitCamera::smoothY);
}

}  // namespace game
