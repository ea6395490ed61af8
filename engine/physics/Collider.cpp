#include "engine/physics/Collider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Context.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined here because the header only forward-declares PhysicsBody, which unique_ptr must see
// whole to delete.
Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const { return attached_.get(); }

void Collider::appendWorldTriangles(Mesh& out) const {
  Mesh local;
  appendLocalTriangles(local);
  out.append(local, gameObject().localToWorld());
}

void Collider::refresh() {
  if (PhysicsWorld* world = context().physics(); world && isActiveAndEnabled()) world->rebuildCollider(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = context().physics()) world->addCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = context().physics()) world->removeCollider(*this);
  ownBody_.reset();
  attached_.reset();
}

}  // namespace engine
