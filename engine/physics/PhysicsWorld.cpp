#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
constexpr float kSleepLinear = 0.2f, kSleepAngular = 0.2f;  // Bullet's 0.8 m/s would freeze slow slides
constexpr float kMaxRay = 1e5f;
// Bullet's limit of points in one manifold, 4, also used to number points: point 2 of manifold 3
// gets order 3 * 4 + 2 = 14. Sorting by order thus goes by manifold first, then by point.
constexpr int kPointsPerManifold = MANIFOLD_CACHE_SIZE;

// Visits a parent before its children, depth first. rebuildBody() takes its parts in this order,
// so it also decides which collider comes first in a body. The visitor must not add or remove
// children, as the loop is still walking them.
template <class F> void walk(SceneObject& o, const F& visit) {
  visit(o);
  for (SceneObject* c : o.children()) walk(*c, visit);
}

// The receivers of an event about collider `c`: its own object, and its body's object if different.
// A snapshot, kept in place for the usual few: every stay of every step makes one. `staysOnly`
// keeps those with an OnTriggerStay of their own: the others would hear a stay and do nothing.
class Listeners {
 public:
  explicit Listeners(const Collider& c, bool staysOnly = false) : staysOnly_(staysOnly) {
    add(c.gameObject());
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) add(rb->gameObject());
  }
  // The pointers lead into this object or its vector, so the Listeners must outlive the loop over
  // them. A range-for keeps its temporary alive that long.
  const Handle<Component>* begin() const { return spilled_.empty() ? inPlace_.data() : spilled_.data(); }
  const Handle<Component>* end() const { return begin() + count_; }

 private:
  void add(const SceneObject& o) {
    for (Component* comp : staysOnly_ ? o.triggerStayListeners() : o.components()) {
      if (count_ == inPlace_.size()) spilled_.assign(inPlace_.begin(), inPlace_.end());
      if (!spilled_.empty()) spilled_.emplace_back(comp);
      else inPlace_[count_] = Handle<Component>(comp);
      ++count_;
    }
  }
  std::array<Handle<Component>, 12> inPlace_;
  std::vector<Handle<Component>> spilled_;
  std::size_t count_ = 0;
  bool staysOnly_;
};

// True when some handler ran (and may have changed the world).
template <class F> bool tell(const Collider& side, const Handle<Collider>& other, const F& call, bool staysOnly = false) {
  // `side` is read only while the snapshot is built, before the first handler runs, so a handler
  // may destroy it. The listeners are handles looked up again one by one, so a component destroyed
  // or switched off by an earlier handler is passed over.
  Collider* to = other.get();
  bool told = false;
  for (const Handle<Component>& h : Listeners(side, staysOnly)) {
    if (!to) return told;
    if (Component* comp = h.get(); comp && comp->isActiveAndEnabled()) {
      call(*comp, *to);
      told = true;
      to = other.get();  // a handler may have destroyed it
    }
  }
  return told;
}

// Whether a stay about collider `c` reaches anyone: a component with an OnTriggerStay on its side.
bool hearsStays(const Collider& c) {
  const Rigidbody* rb = c.attachedRigidbody();
  return !c.gameObject().triggerStayListeners().empty() || (rb && !rb->gameObject().triggerStayListeners().empty());
}

// Linear velocity plus spin times arm, from the velocities saved before the step. Turning at 2
// rad/s about y, a point 1 unit along x from the centre moves at (0, 0, -2).
vec3 velocityAt(const PhysicsBody& b, const btVector3& point) {
  if (!b.body) return vec3(0.f);
  return toGlm(b.stepLinear + b.stepAngular.cross(point - b.body->getCenterOfMassPosition()));
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Still objects keep their bounds: whatever we move by hand gets its bounds updated there.
  world_->setForceUpdateAllAabbs(false);
  // A world made after its scene takes in what is already switched on.
  if (hasContext())
    context().runtime().forEachObject([this](SceneObject& o) {
      for (Component* c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && !rb->body_) addBody(*rb);
        if (auto* col = dynamic_cast<Collider*>(c)) addCollider(*col);
      }
    });
}

PhysicsWorld::~PhysicsWorld() {
  // Bodies outliving the world (a runtime torn down after it) must not reach back into it.
  for (PhysicsBody* b : std::vector<PhysicsBody*>(bodies_)) erase(*b);
}

vec3 PhysicsWorld::gravity() const { return toGlm(world_->getGravity()); }
void PhysicsWorld::setGravity(vec3 g) { world_->setGravity(toBt(g)); }

// ---- Bullet objects in and out ---------------------------------------------------------------

void PhysicsWorld::insert(PhysicsBody& b) {
  // The role has to be settled before this call. Group and mask are fixed as the body enters the
  // broadphase, so a change of role goes through erase() and insert() again.
  if (b.inWorld || !b.body) return;
  // Bullet pairs two objects only if each one's mask holds the other's group. Static objects leave
  // out their own group, since two things that stand still need no pair.
  int group = btBroadphaseProxy::StaticFilter;
  int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  if (b.role == PhysicsBody::Role::Dynamic) {
    group = btBroadphaseProxy::DefaultFilter;
    mask = btBroadphaseProxy::AllFilter;
  } else if (b.role != PhysicsBody::Role::Static) {
    group = btBroadphaseProxy::KinematicFilter;  // meets static triggers too, unlike Bullet's default
    mask = btBroadphaseProxy::AllFilter;
    // A trigger moved by hand (set on the ground) has nothing static to tell of: no pair with the terrain.
    if (b.trigger && !b.parts.empty() && b.parts.front() && !b.parts.front()->attachedRigidbody())
      mask ^= btBroadphaseProxy::StaticFilter;
  }
  // The way back from a Bullet object to ours, read by the contact pass and by rays. The
  // PhysicsBody must therefore stay at its address while it is in the world.
  b.body->setUserPointer(&b);
  world_->addRigidBody(b.body.get(), group, mask);
  // A body moved from outside may stand still for long and then move. Kept awake, it is stamped
  // with each step's number in fixedStep() and Bullet goes on looking at its pairs.
  if (b.role == PhysicsBody::Role::Kinematic || b.role == PhysicsBody::Role::Moving)
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  b.inWorld = true;
  b.world = this;
  bodies_.push_back(&b);
}

// Takes the body out of Bullet but destroys nothing; the owner does that, or inserts it again as
// rebuildBody() does. A body that is not in the world is left as it is.
void PhysicsWorld::erase(PhysicsBody& b) {
  if (!b.inWorld) return;
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  std::erase(bodies_, &b);
  // Its manifolds went with it: its pairs stand again only where a manifold shows them.
  for (auto& [key, c] : touching_) {
    // The pair itself stays in the map. If a rebuilt body still touches the same collider in the
    // next step, the pair is found there with begun set, and no second OnCollisionEnter goes out.
    if (c.bodyA == &b) c.bodyA = nullptr;
    if (c.bodyB == &b) c.bodyB = nullptr;
  }
  for (auto& [key, o] : inside_) {
    if (o.triggerBody == &b) o.triggerBody = nullptr;
    if (o.otherBody == &b) o.otherBody = nullptr;
  }
}

// Without a compound the index says nothing about colliders, and may be -1 or a triangle's number,
// so the one part answers for any index. With a compound it is the child index, and one outside
// the list gives null.
Collider* PhysicsWorld::colliderAt(const PhysicsBody& b, int part) {
  if (!b.compound) return b.parts.empty() ? nullptr : b.parts.front().get();
  return part >= 0 && std::size_t(part) < b.parts.size() ? b.parts[std::size_t(part)].get() : nullptr;
}

// ---- Colliders and bodies come and go --------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) { pendingColliders_.emplace_back(&c); }

// Marks both the collider and its body, since either may hold the old shape. The flush runs at
// once and takes along whatever else was waiting.
void PhysicsWorld::rebuildCollider(Collider& c) {
  pendingColliders_.emplace_back(&c);
  if (Rigidbody* rb = c.attachedRigidbody()) dirtyBodies_.emplace_back(rb);
  flush();
}

void PhysicsWorld::removeCollider(Collider& c) {
  // A collider without a Bullet object of its own is a part of the compound, and only a rebuild
  // gets it out. A trigger riding on the body has its own object, so the compound can stay.
  if (Rigidbody* rb = c.attachedRigidbody(); rb && !c.ownBody_) dirtyBodies_.emplace_back(rb);
  c.attached_.reset();
  if (c.ownBody_) erase(*c.ownBody_);
  c.ownBody_.reset();
  // Comes last because it calls exit handlers: by then the collider's own Bullet object is gone
  // and nothing here is half done.
  endPairsOf(c);
}

// Makes the Bullet body at once but with an empty compound, and does not insert it. The rebuild
// queued below gives it shapes and puts it into the world at the next flush.
void PhysicsWorld::addBody(Rigidbody& rb) {
  auto b = std::make_unique<PhysicsBody>();
  b->role = rb.isKinematic() ? PhysicsBody::Role::Kinematic : PhysicsBody::Role::Dynamic;
  b->object = Handle<SceneObject>(&rb.gameObject());
  b->rigidbody = Handle<Rigidbody>(&rb);
  b->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b->compound.get());
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  const btTransform pose = poseOf(rb.gameObject());
  b->body->setWorldTransform(pose);
  // Bullet works out a kinematic body's velocity from the gap between these two transforms. Left
  // at the identity, this one would make the first step look like a leap from the origin.
  b->body->setInterpolationWorldTransform(pose);
  // removeBody() stores these two when a body goes, so one that comes back starts with the
  // velocity it had.
  b->body->setLinearVelocity(toBt(rb.velocity_));
  b->body->setAngularVelocity(toBt(rb.angularVelocity_));
  rb.previous_ = rb.current_ = Pose{rb.gameObject().position(), rb.gameObject().rotation()};
  rb.body_ = std::move(b);
  rb.applyDynamics();
  dirtyBodies_.emplace_back(&rb);
  // The colliders below may have been static until now.
  walk(rb.gameObject(), [&](SceneObject& o) {
    for (Collider* c : o.getComponents<Collider>())
      if (c->isActiveAndEnabled()) pendingColliders_.emplace_back(c);
  });
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
  if (!rb.body_) return;
  rb.velocity_ = toGlm(rb.body_->body->getLinearVelocity());
  rb.angularVelocity_ = toGlm(rb.body_->body->getAngularVelocity());
  erase(*rb.body_);
  // Its colliders stay in the world as static ones (or join a body further up).
  rb.body_.reset();
  walk(rb.gameObject(), [&](SceneObject& o) {
    for (Collider* c : o.getComponents<Collider>())
      if (c->attached_.get() == &rb) {
        // Cleared before queueing, so placeCollider() finds no former body to mark for a rebuild.
        // Colliders attached to another Rigidbody further down are not touched.
        c->attached_.reset();
        if (c->isActiveAndEnabled()) pendingColliders_.emplace_back(c);
      }
  });
}

// The nearest usable body at or above the collider. With bodies on a cart and on a crate below it,
// a collider in the crate belongs to the crate, and to the cart once the crate's body is switched
// off.
Rigidbody* PhysicsWorld::ownerFor(const Collider& c) const {
  for (const SceneObject* o = &c.gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled() && rb->body_) return rb;
  return nullptr;
}

void PhysicsWorld::placeCollider(Collider& c) {
  if (!c.isActiveAndEnabled()) return;
  Rigidbody* old = c.attached_.get();
  Rigidbody* rb = ownerFor(c);
  if (rb && !c.isTrigger && c.concave()) {
    log::warn("'", context().runtime().pathOf(c.gameObject()), "': a ", c.type().name,
              " cannot move with a body; it stays static");
    rb = nullptr;
  }
  c.attached_ = Handle<Rigidbody>(rb ? rb : (c.isTrigger ? ownerFor(c) : nullptr));
  if (old && old != rb) dirtyBodies_.emplace_back(old);
  if (c.ownBody_) erase(*c.ownBody_);
  c.ownBody_.reset();
  if (rb && !c.isTrigger) {  // a part of the body's compound
    dirtyBodies_.emplace_back(rb);
    return;
  }
  SceneObject& o = c.gameObject();
  auto b = std::make_unique<PhysicsBody>();
  b->trigger = c.isTrigger;
  b->role = c.attached_ ? PhysicsBody::Role::Moving : PhysicsBody::Role::Static;  // triggers ride on bodies
  b->object = Handle<SceneObject>(&o);
  b->parts.emplace_back(&c);
  b->seenScale = o.lossyScale();
  ColliderShape shape = c.buildShape(b->seenScale);
  if (!shape.shape) return;
  b->offset = shape.offset;
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.shape.get());
  info.m_friction = c.material.friction;
  info.m_restitution = c.material.bounciness;
  b->shapes.push_back(std::move(shape));
  b->body = std::make_unique<btRigidBody>(info);
  if (b->role == PhysicsBody::Role::Moving) b->body->setCollisionFlags(b->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (c.isTrigger) b->body->setCollisionFlags(b->body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  const btTransform pose = poseOf(o) * b->offset;
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  b->seenVersion = transformStamp(o);
  if (c.layer < 0 || c.layer > 31) log::warn("'", context().runtime().pathOf(o), "': collider layer ", c.layer, " is outside 0..31");
  c.ownBody_ = std::move(b);
  insert(*c.ownBody_);
}

void PhysicsWorld::rebuildBody(Rigidbody& rb) {
  if (!rb.body_) return;
  PhysicsBody& b = *rb.body_;
  SceneObject& root = rb.gameObject();
  // Out of the world first, because the shape, role and flags all change below, and Bullet files a
  // body by its group and bounds as it enters.
  erase(b);
  b.role = rb.isKinematic() ? PhysicsBody::Role::Kinematic : PhysicsBody::Role::Dynamic;
  auto compound = std::make_unique<btCompoundShape>();
  std::vector<Handle<Collider>> parts;
  std::vector<ColliderShape> shapes;
  std::vector<std::uint64_t> versions;
  // Child transforms are relative to the body. With the root at x = 10, a part at x = 12 and a
  // shape offset of 0.5, all unrotated, the child sits at x = 2.5.
  const btTransform inverseRoot = poseOf(root).inverse();
  walk(root, [&](SceneObject& o) {
    for (Collider* c : o.getComponents<Collider>()) {
      // Triggers and concave colliders have Bullet objects of their own, and colliders below
      // another active Rigidbody belong to that one.
      if (!c->isActiveAndEnabled() || c->isTrigger || c->concave() || ownerFor(*c) != &rb) continue;
      c->attached_ = Handle<Rigidbody>(&rb);
      // It may have stood in the world alone until now; left there, it would collide a second time
      // beside its part in the compound.
      if (c->ownBody_) erase(*c->ownBody_);
      c->ownBody_.reset();
      ColliderShape shape = c->buildShape(o.lossyScale());
      if (!shape.shape) continue;
      // Child, part, shape and version are added together and only when there is a shape, so one
      // index fits all four. colliderAt() and followObjects() rely on that.
      compound->addChildShape(inverseRoot * poseOf(o) * shape.offset, shape.shape.get());
      parts.emplace_back(c);
      shapes.push_back(std::move(shape));
      // Measured only up to the root, so moving the whole body does not count as a part having
      // moved.
      versions.push_back(transformStamp(o, &root));
    }
  });
  // One part at the body's origin needs no compound: Bullet is quicker with the bare shape.
  const bool bare = shapes.size() == 1 && compound->getChildTransform(0).getOrigin().length2() < 1e-12f &&
                    compound->getChildTransform(0).getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f;
  b.body->setCollisionShape(bare ? shapes.front().shape.get() : compound.get());
  b.compound = bare ? nullptr : std::move(compound);  // the old shapes go only after Bullet has let go
  b.parts = std::move(parts);
  b.shapes = std::move(shapes);
  b.partVersions = std::move(versions);
  // One friction per Bullet body: the first part's material stands for the body.
  const PhysicsMaterial m = b.parts.empty() ? PhysicsMaterial{} : b.parts.front()->material;
  b.body->setFriction(m.friction);
  b.body->setRestitution(m.bounciness);
  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (rb.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  // insert() keeps a kinematic body awake for good, and Bullet's plain setActivationState() does
  // not leave that state. Forcing it lets the body fall asleep again now that it is dynamic.
  if (!rb.isKinematic() && b.body->getActivationState() == DISABLE_DEACTIVATION) b.body->forceActivationState(ACTIVE_TAG);
  rb.applyDynamics();
  b.seenVersion = transformStamp(root);
  insert(b);
}

void PhysicsWorld::flush() {
  for (int round = 0; round < 4 && (!pendingColliders_.empty() || !dirtyBodies_.empty()); ++round) {
    ++flushes_;
    const std::vector<Handle<Collider>> pending = std::move(pendingColliders_);
    pendingColliders_.clear();
    for (const Handle<Collider>& h : pending)
      if (Collider* c = h.get()) placeCollider(*c);
    const std::vector<Handle<Rigidbody>> dirty = std::move(dirtyBodies_);
    dirtyBodies_.clear();
    // In the order they were marked, never by id: ids depend on what lived before, and the
    // order bodies enter Bullet decides how a pile settles.
    std::vector<EntityId> done;
    for (const Handle<Rigidbody>& h : dirty) {
      if (std::find(done.begin(), done.end(), h.id()) != done.end()) continue;
      done.push_back(h.id());
      if (Rigidbody* rb = h.get(); rb && rb->body_) rebuildBody(*rb);
    }
  }
}

// ---- Poses -----------------------------------------------------------------------------------

void PhysicsWorld::followObjects(bool stepping) {
  // Switched over after the loop, because erase() and insert() change the very list being walked.
  std::vector<PhysicsBody*> nowMoving;
  for (PhysicsBody* b : bodies_) {
    SceneObject* o = b->object.get();
    if (!o) continue;
    const std::uint64_t stamp = transformStamp(*o);
    btRigidBody& body = *b->body;
    if (Rigidbody* rb = b->rigidbody.get()) {
      // The two poses stand for the start and end of a step, so a sync between steps must not
      // shift them.
      if (stepping) rb->previous_ = rb->current_;
      for (std::size_t i = 0; i < b->parts.size(); ++i) {
        Collider* part = b->parts[i].get();
        if (part && transformStamp(part->gameObject(), o) != b->partVersions[i]) {
          dirtyBodies_.emplace_back(rb);  // a part moved on the body: rebuild its compound
          break;
        }
      }
      if (stamp != b->seenVersion) {
        body.setWorldTransform(poseOf(*o));
        if (b->role == PhysicsBody::Role::Dynamic) {  // teleported; a kinematic body sweeps and pushes
          body.setInterpolationWorldTransform(body.getWorldTransform());
          // A sleeping body would otherwise hang where it was put, even in mid-air.
          body.activate(true);
        }
        b->seenVersion = stamp;
        // Pairs and rays are both found by these bounds. With the old ones, the body would be
        // missed at its new place.
        world_->updateSingleAabb(&body);
        rb->current_ = Pose{o->position(), o->rotation()};
        if (b->role == PhysicsBody::Role::Dynamic) rb->previous_ = rb->current_;  // no drawing across a jump
      }
    } else if (stamp != b->seenVersion) {
      Collider* c = b->parts.empty() ? nullptr : b->parts.front().get();
      if (c && o->lossyScale() != b->seenScale) {
        // seenVersion stays old here on purpose: the next flush replaces this whole body with one
        // of the new scale, pose and stamp.
        pendingColliders_.emplace_back(c);  // scaled: build the shape again
        continue;
      }
      if (b->role == PhysicsBody::Role::Static) nowMoving.push_back(b);  // moved by hand
      body.setWorldTransform(poseOf(*o) * b->offset);
      b->seenVersion = stamp;
      world_->updateSingleAabb(&body);
    }
    // Saved now because the solver changes them: after the step, a body that fell on the floor may
    // already be at rest. velocityAt() uses these to give the speed of the impact.
    b->stepLinear = body.getLinearVelocity();
    b->stepAngular = body.getAngularVelocity();
  }
  for (PhysicsBody* b : nowMoving) {  // kinematic from now on: Bullet derives its velocity
    erase(*b);
    // It does not turn static again by standing still, only when its collider is placed anew.
    b->role = PhysicsBody::Role::Moving;
    b->body->setCollisionFlags(b->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    insert(*b);
  }
}

void PhysicsWorld::writeBack() {
  for (PhysicsBody* b : bodies_) {
    if (b->role != PhysicsBody::Role::Dynamic || !b->body->isActive()) continue;  // nothing moved
    Rigidbody* rb = b->rigidbody.get();
    SceneObject* o = b->object.get();
    if (!rb || !o) continue;
    const btTransform& t = b->body->getWorldTransform();
    rb->current_ = Pose{toGlm(t.getOrigin()), glm::normalize(toGlm(t.getRotation()))};
    o->setPositionAndRotation(rb->current_.position, rb->current_.rotation);
    // Stamped after the write. Otherwise followObjects() would take our own write for a teleport,
    // and wake the body and cut its previous pose in the next step.
    b->seenVersion = transformStamp(*o);
  }
}

// The first flush makes what is queued, so that it can be moved at all. The second builds what
// following the objects turned up: rescaled colliders and bodies whose parts have shifted.
void PhysicsWorld::syncTransforms() {
  flush();
  followObjects(false);
  flush();
}

// ---- The step --------------------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
  flush();
  followObjects(true);
  flush();
  // Bullet looks at a pair only when one of the two is awake as the step begins.
  ++step_;
  for (PhysicsBody* b : bodies_)
    if (b->body->isActive()) b->activeStep = step_;
  // One substep of exactly dt, so Bullet neither splits the step nor holds back time of its own.
  world_->stepSimulation(dt, 1, dt);
  // Poses go back before any handler runs, so handlers see objects where the step left them. The
  // contacts are gathered in full first too, as a handler may remove the bodies whose manifolds
  // are being read.
  writeBack();
  collectContacts();
  dispatch();
}

void PhysicsWorld::collectContacts() {
  entered_.clear();
  stays_.clear();
  left_.clear();
  begun_.clear();
  const int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps a manifold while two bounding boxes overlap, so one without points means the
    // shapes are not near enough to touch.
    if (points == 0) continue;
    const auto* pa = static_cast<const PhysicsBody*>(m->getBody0()->getUserPointer());
    const auto* pb = static_cast<const PhysicsBody*>(m->getBody1()->getUserPointer());
    if (!pa || !pb) continue;
    // Two that slept through the step: Bullet left their manifold as it was, and so are their
    // pairs (endUnconfirmedPairs keeps them: no collision begins there, a stay goes on).
    if (pa->activeStep != step_ && pb->activeStep != step_) continue;
    // Between two lone shapes every point names the same pair: take the deepest once.
    const bool onePair = !pa->compound && !pb->compound;
    for (int k = 0; k < points; ++k) {
      const int order = i * kPointsPerManifold + k;
      int pick = k;
      if (onePair) {
        // A smaller distance is deeper. Of 0.01, -0.03 and -0.01 the second point is picked, while
        // `order` keeps the manifold's first place. Setting k to the count ends the outer loop.
        // With a compound, each point may name another child, so they all go on to addContact().
        for (int j = 1; j < points; ++j)
          if (m->getContactPoint(j).getDistance() < m->getContactPoint(pick).getDistance()) pick = j;
        k = points;
      }
      addContact(*pa, *pb, *m, pick, order);
    }
  }
  endUnconfirmedPairs();
}

// `order`: the point's place in the pass, manifold by manifold.
void PhysicsWorld::addContact(const PhysicsBody& pa, const PhysicsBody& pb, const btPersistentManifold& m, int point,
                              int order) {
  const btManifoldPoint& p = m.getContactPoint(point);
  Collider* ca = colliderAt(pa, p.m_index0);
  Collider* cb = colliderAt(pb, p.m_index1);
  if (!ca || !cb || ca == cb) return;
  if (pa.trigger || pb.trigger) {
    if (p.getDistance() > 0) return;  // the bounding boxes meet, the shapes do not
    // The trigger side first; between two triggers, the older one.
    const bool aIsTrigger = pa.trigger && (!pb.trigger || ca->serial() < cb->serial());
    Collider* t = aIsTrigger ? ca : cb;
    Collider* other = aIsTrigger ? cb : ca;
    auto [it, added] = inside_.try_emplace(PairKey{t->id(), other->id()});
    Overlap& o = it->second;
    if (!added && o.seen == step_) return;  // met earlier in this pass
    o = Overlap{Handle<Collider>(t), Handle<Collider>(other), order, step_, &m, order % kPointsPerManifold,
                aIsTrigger ? &pa : &pb, aIsTrigger ? &pb : &pa};
    if (added) entered_.push_back(o);
    if (hearsStays(*t) || hearsStays(*other)) stays_.push_back(o);
    return;
  }
  const bool swap = cb->serial() < ca->serial();  // the older one first
  auto [it, added] = touching_.try_emplace(PairKey{(swap ? cb : ca)->id(), (swap ? ca : cb)->id()});
  Contact& c = it->second;
  const bool touchedBefore = !added && c.begun;
  c.bodyA = swap ? &pb : &pa;
  c.bodyB = swap ? &pa : &pb;
  const bool firstThisStep = c.seen != step_;
  c.seen = step_;
  // A pair in contact stays so while its manifold holds points; a new one keeps its deepest.
  if (touchedBefore || (!firstThisStep && c.distance <= p.getDistance())) return;
  c.a = Handle<Collider>(swap ? cb : ca);
  c.b = Handle<Collider>(swap ? ca : cb);
  c.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
  c.normalOnB = toGlm(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
  c.distance = p.getDistance();
  c.order = order;
}

// What this step's pass did not confirm has ended: overlaps leave, contacts part (two sleeping
// solids excepted). New contacts begin if they touch: a separated point is no contact yet.
void PhysicsWorld::endUnconfirmedPairs() {
  const std::size_t confirmedStays = stays_.size();
  for (auto it = inside_.begin(); it != inside_.end();) {
    Overlap& o = it->second;
    if (o.seen == step_) {
      ++it;
      continue;
    }
    if (o.triggerBody && o.otherBody && o.triggerBody->activeStep <= o.seen && o.otherBody->activeStep <= o.seen) {
      o.order = o.manifold->m_index1a * kPointsPerManifold + o.point;  // its manifold's place now
      if (o.trigger && o.other && (hearsStays(*o.trigger) || hearsStays(*o.other))) stays_.push_back(o);
      ++it;
      continue;
    }
    left_.push_back(o);
    it = inside_.erase(it);
  }
  for (auto it = touching_.begin(); it != touching_.end();) {
    Contact& c = it->second;
    const bool confirmed = c.seen == step_;
    const bool resting = c.bodyA && c.bodyB && c.bodyA->activeStep <= c.seen && c.bodyB->activeStep <= c.seen;
    if ((confirmed || resting) && (c.begun || c.distance <= 0)) {
      if (!c.begun) {
        c.begun = true;
        Contact& fresh = begun_.emplace_back(c);  // velocities now, while the bodies surely exist
        fresh.velocityA = velocityAt(*fresh.bodyA, toBt(fresh.point));
        fresh.velocityB = velocityAt(*fresh.bodyB, toBt(fresh.point));
      }
      ++it;
      continue;
    }
    it = touching_.erase(it);
  }
  const auto byOrder = [](const auto& x, const auto& y) { return x.order < y.order; };
  if (stays_.size() > confirmedStays) std::sort(stays_.begin(), stays_.end(), byOrder);
  std::sort(left_.begin(), left_.end(), byOrder);
  std::sort(begun_.begin(), begun_.end(), byOrder);
  listenersAtGathering_ = listenersVersion();
}

std::pair<std::uint64_t, std::uint64_t> PhysicsWorld::listenersVersion() const {
  return {SceneObject::componentChanges(), flushes_};
}

// Every pair still inside is this step's stay: those after `order`, heard or not, in pass order.
void PhysicsWorld::gatherEveryStayAfter(int order) {
  stays_.clear();
  for (const auto& [key, o] : inside_)
    if (o.order > order) stays_.push_back(o);
  std::sort(stays_.begin(), stays_.end(), [](const Overlap& x, const Overlap& y) { return x.order < y.order; });
}

void PhysicsWorld::dispatch() {
  if (entered_.empty() && left_.empty() && begun_.empty() && stays_.empty()) return;

  // Handlers may switch colliders off: each event checks that its pair still stands (surely so
  // while no pair has ended since the pass confirmed them).
  const std::uint64_t endedBefore = pairsEnded_;
  const auto standing = [this, endedBefore](const Overlap& o) {
    return pairsEnded_ == endedBefore ||
           (o.trigger && o.other && inside_.contains(PairKey{o.trigger.id(), o.other.id()}));
  };
  for (const Overlap& o : entered_) {
    if (!standing(o)) continue;
    tell(*o.trigger, o.other, [](Component& c, Collider& x) { c.OnTriggerEnter(x); });
    if (standing(o)) tell(*o.other, o.trigger, [](Component& c, Collider& x) { c.OnTriggerEnter(x); });
  }
  const auto stay = [](Component& c, Collider& x) { c.OnTriggerStay(x); };
  // Should a handler change who may hear (add a component, say), the stays not yet told are
  // gathered again, heard or not, and each finds its listeners as it goes out.
  bool everyStay = false;
  int lastOrder = -1;
  for (std::size_t i = 0;; ++i) {
    if (!everyStay && listenersVersion() != listenersAtGathering_) {
      gatherEveryStayAfter(lastOrder);
      everyStay = true;
      i = 0;
    }
    if (i >= stays_.size()) break;
    const Overlap& o = stays_[i];
    lastOrder = o.order;
    if (!standing(o)) continue;
    const bool told = tell(*o.trigger, o.other, stay, true);
    if (!told || standing(o)) tell(*o.other, o.trigger, stay, true);  // untold, nothing changed
  }
  for (const Overlap& o : left_) {
    if (o.trigger && o.other) tell(*o.trigger, o.other, [](Component& c, Collider& x) { c.OnTriggerExit(x); });
    if (o.trigger && o.other) tell(*o.other, o.trigger, [](Component& c, Collider& x) { c.OnTriggerExit(x); });
  }
  for (const Contact& c : begun_) {
    const auto toldTo = [&](const Handle<Collider>& other, vec3 normal, vec3 relative) {
      Collision hit;
      hit.collider = other;
      hit.gameObject = other ? Handle<SceneObject>(&other->gameObject()) : Handle<SceneObject>();
      hit.rigidbody = other ? Handle<Rigidbody>(other->attachedRigidbody()) : Handle<Rigidbody>();
      hit.point = c.point;
      hit.normal = normal;
      hit.relativeVelocity = relative;
      return hit;
    };
    const auto live = [&] {
      return pairsEnded_ == endedBefore || (c.a && c.b && touching_.contains(PairKey{c.a.id(), c.b.id()}));
    };
    if (!live()) continue;
    const Collision toA = toldTo(c.b, c.normalOnB, c.velocityB - c.velocityA);
    tell(*c.a, c.b, [&](Component& comp, Collider&) { comp.OnCollisionEnter(toA); });
    if (!live()) continue;
    const Collision toB = toldTo(c.a, -c.normalOnB, c.velocityA - c.velocityB);
    tell(*c.b, c.a, [&](Component& comp, Collider&) { comp.OnCollisionEnter(toB); });
  }
}

void PhysicsWorld::endPairsOf(const Collider& c) {
  ++pairsEnded_;
  std::erase_if(touching_, [&](const auto& e) { return e.first.involves(c.id()); });
  std::vector<Overlap> ended;
  for (auto it = inside_.begin(); it != inside_.end();) {
    if (!it->first.involves(c.id())) {
      ++it;
      continue;
    }
    ended.push_back(it->second);
    it = inside_.erase(it);
  }
  // By when the two were made: the map's own order depends on its buckets.
  const auto key = [](const Overlap& o) {
    const auto serial = [](const Handle<Collider>& h) { return h ? h->serial() : 0; };
    return std::pair(serial(o.trigger), serial(o.other));
  };
  std::sort(ended.begin(), ended.end(), [&](const Overlap& x, const Overlap& y) { return key(x) < key(y); });
  for (const Overlap& o : ended) {
    if (o.trigger && o.other) tell(*o.trigger, o.other, [](Component& comp, Collider& x) { comp.OnTriggerExit(x); });
    if (o.trigger && o.other) tell(*o.other, o.trigger, [](Component& comp, Collider& x) { comp.OnTriggerExit(x); });
  }
}

// ---- Queries ---------------------------------------------------------------------------------

namespace {
// Bullet offers each hit to addSingleResult(), whose return value is how far the ray still
// matters. Looking for the nearest hit shortens the ray with every one accepted; looking for all
// leaves its length alone, so hits further off keep coming.
struct RayCollector : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  std::uint32_t mask;
  bool hitTriggers, all;
  std::vector<RaycastHit> hits;
  Collider* (*lookup)(const PhysicsBody&, int);

  // Replaces Bullet's test of groups and masks. Layers belong to colliders, and the parts of one
  // body may differ in theirs, so they can only be judged once the part that was hit is known.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && o->getUserPointer();
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const auto* b = static_cast<const PhysicsBody*>(r.m_collisionObject->getUserPointer());
    // For a compound, Bullet puts the child's index here. A plain shape may bring no info at all,
    // and the -1 then does for colliderAt(), which ignores the index of a lone part.
    const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = b ? lookup(*b, part) : nullptr;
    // A refused hit leaves the ray as long as it was, so things behind it can still be found. The
    // range test comes before the shift, which is undefined for a layer below 0 or above 31. Layer
    // 3 needs the mask bit 1 << 3 = 8.
    if (!c || (b->trigger && !hitTriggers) || c->layer < 0 || c->layer > 31 || !(mask & (1u << c->layer)))
      return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.collider = Handle<Collider>(c);
    hit.gameObject = Handle<SceneObject>(&c->gameObject());
    hit.point = toGlm(from.lerp(to, r.m_hitFraction));
    hit.normal = toGlm(normal.normalized());
    // The fraction is of the whole ray: 0.25 on a ray of 100 is a distance of 25.
    hit.distance = float(r.m_hitFraction * (to - from).length());
    if (all) {
      hits.push_back(hit);
      return m_closestHitFraction;
    }
    hits.assign(1, hit);
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};
}  // namespace

std::vector<RaycastHit> PhysicsWorld::cast(vec3 origin, vec3 direction, float maxDistance, std::uint32_t mask,
                                           bool hitTriggers, bool all) {
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused as well; a zero or infinite direction
  // also finds nothing.
  if (!(len > 0) || !(maxDistance > 0) || !std::isfinite(len)) return {};
  // Builds what is queued but does not fetch moved poses. A caller that has just moved objects by
  // hand has to call syncTransforms() first to hit them at their new place.
  flush();
  RayCollector cb;
  cb.from = toBt(origin);
  // The direction is brought to length 1 first, so its own length has no effect: (0, 0, 2) with a
  // distance of 1e9 ends 1e5 along z, at the cap.
  cb.to = toBt(origin + direction / len * std::min(maxDistance, kMaxRay));
  cb.mask = mask;
  cb.hitTriggers = hitTriggers;
  cb.all = all;
  cb.lookup = &PhysicsWorld::colliderAt;
  world_->rayTest(cb.from, cb.to, cb);
  // Bullet reports hits in the order it meets the objects, not by distance.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return cb.hits;
}

std::optional<RaycastHit> PhysicsWorld::raycast(vec3 origin, vec3 direction, float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) {
  std::vector<RaycastHit> hits = cast(origin, direction, maxDistance, layerMask, hitTriggers, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(vec3 origin, vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) {
  return cast(origin, direction, maxDistance, layerMask, hitTriggers, true);
}

// ---- Debug view ------------------------------------------------------------------------------

namespace {
// Catches Bullet's wireframe lines in a list and draws nothing. `out` must be set before use, and
// `kind` before each body, because Bullet's callback does not say which body a line belongs to.
struct LineCollector : btIDebugDraw {
  std::vector<DebugLine>* out = nullptr;
  ColliderKind kind = ColliderKind::Static;
  void drawLine(const btVector3& from, const btVector3& to, const btVector3&) override {
    out->push_back({toGlm(from), toGlm(to), kind});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
  void reportErrorWarning(const char* text) override { log::warn("bullet: ", text); }
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int) override {}
  int getDebugMode() const override { return DBG_DrawWireframe; }
};
}  // namespace

vec4 PhysicsDebugView::colorOf(ColliderKind kind) {
  switch (kind) {
    case ColliderKind::Static: return {0.6f, 0.6f, 0.6f, 1.f};
    case ColliderKind::Moving: return {0.2f, 0.6f, 1.f, 1.f};
    case ColliderKind::Dynamic: return {0.2f, 1.f, 0.3f, 1.f};
    case ColliderKind::Sleeping: return {0.1f, 0.5f, 0.15f, 1.f};
    case ColliderKind::Trigger: return {1.f, 0.8f, 0.1f, 1.f};
  }
  // Reached only by a value outside the enum.
  return vec4(1.f);
}

PhysicsDebugView PhysicsWorld::debugView() const {
  PhysicsDebugView view;
  LineCollector drawer;
  drawer.out = &view.lines;
  // The drawer lives on this stack frame, so Bullet must be made to forget it again before the
  // method returns.
  world_->setDebugDrawer(&drawer);
  for (const PhysicsBody* b : bodies_) {
    drawer.kind = b->kind();
    // The white passed here has no effect: drawLine() ignores it, and the colour comes later from
    // the line's kind through colorOf().
    world_->debugDrawObject(b->body->getWorldTransform(), b->body->getCollisionShape(), btVector3(1, 1, 1));
  }
  world_->setDebugDrawer(nullptr);
  return view;
}

}  // namespace engine
