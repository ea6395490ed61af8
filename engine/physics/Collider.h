#pragma once
// The base of every collider: a shape on a scene object. Without a Rigidbody above it the
// collider is static, or moves kinematically with its object once the object is moved by hand.
// A solid (non-trigger) collider on the object of a Rigidbody or below it is part of that
// body's compound shape. Triggers are always their own volume and follow their object.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Mesh.h"
#include "engine/core/Reflection.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine {

class Rigidbody;
struct PhysicsBody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  vec3 center{0.f};  // in the object's own frame, before its scale
  bool isTrigger = false;
  int layer = 0;  // 0..31, matched against ray cast layer masks
  PhysicsMaterial material;

  // The body this collider belongs to (a solid part of it, or a trigger riding on it), or null.
  Rigidbody* attachedRigidbody() const;
  // Its shape as world-space triangles, appended (navigation baking, the debug view).
  void appendWorldTriangles(Mesh& out) const;
  // Fields changed after the collider entered the world: rebuild its shape now.
  void refresh();

  // The Bullet shape for an object scale; null shape when the collider has nothing to offer
  // (a mesh collider without a mesh).
  virtual ColliderShape buildShape(vec3 scale) const = 0;
  // Triangle meshes and terrain: static only, never part of a moving body.
  virtual bool concave() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

  template <class T> static void reflectCollider(TypeBuilder<T>& t) {
    t.field("center", static_cast<vec3 T::*>(&Collider::center));
    t.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger));
    t.field("layer", static_cast<int T::*>(&Collider::layer));
    t.field("material", static_cast<PhysicsMaterial T::*>(&Collider::material));
    t.method("Refresh", static_cast<void (T::*)()>(&Collider::refresh));
  }

 protected:
  // The shape's triangles in the object's own frame (object scale not yet applied).
  virtual void appendLocalTriangles(Mesh& out) const = 0;

 private:
  friend class PhysicsWorld;
  Handle<Rigidbody> attached_;            // set by the world
  std::unique_ptr<PhysicsBody> ownBody_;  // a static, moving or trigger collider's own Bullet object
};

}  // namespace engine
