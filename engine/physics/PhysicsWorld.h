#pragma once
// The Bullet world as a runtime system. Each physics step (fixed 0.02 s): bodies moved by hand
// follow their objects, the world steps once, bodies write their objects back, and then events
// go out in this order: trigger enter, trigger stay (once per step for every collider inside,
// those that entered in this step included), trigger leave, collision begin.
//
// Who hears an event: every enabled component on each side, where a side is the collider's own
// object and, if different, the object of its Rigidbody (so the truck's root hears what its
// child colliders touch; once per collider pair). Overlaps are confirmed by the narrow phase
// (contact points at distance <= 0), never by bounding boxes alone. Overlaps are judged at the
// start of the step (Bullet's collision pass), so a collider that crosses a trigger wholly
// within one step is never inside it and gets no event. A collider switched off or destroyed
// inside a trigger leaves it at once: OnTriggerExit reaches both sides (those still active).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/PhysicsDebugView.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
struct PhysicsBody;

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void fixedStep(float dt) override;

  // The leftover of the frame's step accumulator as a fraction of a step: draw bodies at
  // interpolatedPose(interpolationAlpha()).
  float interpolationAlpha() const { return Time::stepFraction(); }

  std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, float maxDistance,
                                    std::uint32_t layerMask = ~0u, bool hitTriggers = false);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(vec3 origin, vec3 direction, float maxDistance,
                                     std::uint32_t layerMask = ~0u, bool hitTriggers = false);

  // Applies what changed since the last step now: colliders that came or went, objects moved by
  // hand. Steps and queries do this themselves.
  void syncTransforms();

  btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
  vec3 gravity() const;
  void setGravity(vec3 g);
  PhysicsDebugView debugView() const;

  // Called by colliders and bodies as they are switched on and off.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void rebuildCollider(Collider& c);
  void rebuildBody(Rigidbody& rb);  // its parts or kind changed

 private:
  friend struct PhysicsBody;
  // `order` is when the manifold pass met the pair: events go out in that order, never by id,
  // since ids depend on what lived before. `seen` is the step that last confirmed the pair.
  struct Overlap {
    Handle<Collider> trigger, other;
    int order = 0;
    std::uint64_t seen = 0;
    // Where the pass met it, and the two Bullet objects while both are in the world: a trigger
    // and a collider that both sleep stay as they were, in their manifold's place in the pass.
    const btPersistentManifold* manifold = nullptr;
    int point = 0;
    const PhysicsBody* triggerBody = nullptr;
    const PhysicsBody* otherBody = nullptr;
  };
  struct Contact {
    Handle<Collider> a, b;
    // The two Bullet objects, while both are in the world: a pair of two that sleep stands as it
    // was, since Bullet leaves their manifold alone.
    const PhysicsBody* bodyA = nullptr;
    const PhysicsBody* bodyB = nullptr;
    vec3 point{0.f}, normalOnB{0.f};      // Bullet's normal: from b towards a
    vec3 velocityA{0.f}, velocityB{0.f};  // at the point, before the step
    float distance = 0.f;
    int order = 0;
    std::uint64_t seen = 0;
    bool begun = false;  // its collision began on an earlier step
  };

  void placeCollider(Collider& c);
  Rigidbody* ownerFor(const Collider& c) const;
  void flush();
  void followObjects(bool stepping);  // stepping: the latest pose becomes the previous one
  void writeBack();
  void collectContacts();  // stamps inside_ and touching_, gathers this step's events
  void addContact(const PhysicsBody& a, const PhysicsBody& b, const btPersistentManifold& m, int point, int order);
  void endUnconfirmedPairs();
  // Who may hear a trigger stay changes only as components come and go or colliders join bodies.
  std::pair<std::uint64_t, std::uint64_t> listenersVersion() const;
  void gatherEveryStayAfter(int order);
  void dispatch();
  void endPairsOf(const Collider& c);
  static Collider* colliderAt(const PhysicsBody& body, int part);
  void insert(PhysicsBody& b);
  void erase(PhysicsBody& b);
  std::vector<RaycastHit> cast(vec3 origin, vec3 direction, float maxDistance, std::uint32_t mask,
                               bool hitTriggers, bool all);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<PhysicsBody*> bodies_;  // every Bullet object of ours in the world, in insertion order
  std::vector<Handle<Collider>> pendingColliders_;  // switched on since the last flush
  std::vector<Handle<Rigidbody>> dirtyBodies_;
  PairTable<Overlap> inside_;    // trigger → collider overlaps as of the last step
  PairTable<Contact> touching_;  // solid pairs in contact as of the last step
  // This step's events, buffers kept for their capacity. stays_ holds only the stays someone
  // hears, as of listenersAtGathering_: most are heard by nobody.
  std::vector<Overlap> entered_, stays_, left_;
  std::pair<std::uint64_t, std::uint64_t> listenersAtGathering_;
  std::uint64_t flushes_ = 0;
  std::vector<Contact> begun_;
  std::uint64_t step_ = 0;
  std::uint64_t pairsEnded_ = 0;  // counts endPairsOf: a pair confirmed since then still stands
};

}  // namespace engine
