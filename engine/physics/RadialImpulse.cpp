#include "engine/physics/RadialImpulse.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool taggedUp(const SceneObject* o, const std::string& tag) {
  for (; o; o = o->parent())
    if (o->compareTag(tag)) return true;
  return false;
}

}  // namespace

void RadialImpulse::OnEnable() { Explode(); }

int RadialImpulse::Explode() {
  pushed_ = 0;
  PhysicsWorld* world = hasContext() ? context().physics() : nullptr;
  if (!world || radius <= 0.f) return 0;
  world->syncTransforms();  // bodies switched on this frame are in the world
  const vec3 centre = gameObject().position();
  std::vector<Rigidbody*> bodies;
  context().runtime().forEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (Rigidbody* rb : o.getComponents<Rigidbody>())
      if (rb->enabled() && !rb->isKinematic() && rb->bulletBody()) bodies.push_back(rb);
  });
  for (Rigidbody* rb : bodies) {
    if (!ignoreTag.empty() && taggedUp(&rb->gameObject(), ignoreTag)) continue;
    const vec3 at = rb->gameObject().position();  // the body's centre of mass
    const vec3 away = at - centre;
    const float distance = glm::length(away);
    if (distance >= radius) continue;
    const vec3 out = distance > 1e-3f ? away / distance : kUp;
    const vec3 push = glm::normalize(out + kUp * std::max(upwardBias, 0.f));
    const float fade = 1.f - distance / radius;
    // At the side facing the blast, a little off the centre: the body tumbles as it flies.
    const vec3 side = -out * std::min(0.3f, distance);
    btRigidBody& b = *rb->bulletBody();
    b.applyImpulse(toBt(push * strength * fade), toBt(side));
    b.activate(true);
    ++pushed_;
  }
  return pushed_;
}

void RadialImpulse::reflect(TypeBuilder<RadialImpulse>& t) {
  SR_FIELD(t, radius); SR_FIELD(t, strength);
  SR_FIELD(t, upwardBias); SR_FIELD(t, ignoreTag);
  t.readOnly("bodiesPushed", &RadialImpulse::bodiesPushed).method("Explode", &RadialImpulse::Explode);
}

}  // namespace engine
