#include "engine/render/DrawnTransforms.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Context.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

glm::mat4 DrawnTransforms::of(const SceneObject& o) {
  const glm::mat4 world = o.localToWorld();
  const PhysicsWorld* physics = context().physics();
  if (!physics) return world;
  for (const SceneObject* a = &o; a; a = a->parent()) {
    const Rigidbody* body = a->getComponent<Rigidbody>();
    if (!body || !body->enabled()) continue;
    auto [it, fresh] = corrections_.try_emplace(a);
    if (fresh) {
      const Pose pose = body->interpolatedPose(physics->interpolationAlpha());
      const glm::mat4 drawn =
          glm::scale(glm::translate(glm::mat4(1.f), pose.position) * glm::mat4_cast(pose.rotation), a->lossyScale());
      it->second = drawn * glm::inverse(a->localToWorld());
    }
    return it->second * world;
  }
  return world;
}

}  // namespace engine
