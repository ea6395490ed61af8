#include "engine/physics/Collider.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Context.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const { return attached_.get(); }

void Collider::appendWorldTriangles(Mesh& out) const {
  Mesh local;
  appendLocalTriangles(local);
  out.append(local, gameObject().localToWorld());
}

void Collider::refresh() {
  if (isActiveAndEnabled() && context().physics()) context().physics()->rebuildCollider(*this);
}

void Collider::OnEnable() {
  if (context().physics()) context().physics()->addCollider(*this);
}

void Collider::OnDisable() {
  if (context().physics()) context().physics()->removeCollider(*this);
  ownBody_.reset();
  attached_.reset();
}

}  // namespace engine
