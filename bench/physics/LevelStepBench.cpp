// One fixed step (0.02 s) of a level-sized world through the runtime (Runtime::frame: world
// step, event dispatch, transform sync, and the crowd of a level's route vehicles and herd on
// its navmesh) against the bare reference: bare Bullet holding the same bodies, stepped the same
// way, plus a bare dtCrowd::update of the same agents (its own crowd on the same navmesh, with
// the settings the runtime gave them, sent the same way). The ratio so measures our overhead,
// not the libraries' own work. Steps of the two alternate so the machine's noise hits both
// alike; a run gives the medians of its steps, and the table shows min and median over the runs
// of one batch, the cases interleaved run by run.
// The cases: the level at 1x, 4x and 16x its loose boxes (after a second most sleep on the
// ground: what sleeps must cost the runtime nothing); the hazards levels (the road's mines with
// their warning zones, launchers with flying missiles, gates; the truck driven along the road
// the same in both worlds); and the crowd alone at 6, 24 and 96 agents.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace {
using engine::vec3;

constexpr int kBoxes = 30, kTriggers = 40;
constexpr float kStep = engine::Time::fixedDeltaTime;
const vec3 kTruckParts[][2] = {  // centre, size: chassis, cab, bed, two axles
    {{0, 0.6f, 0}, {2.4f, 0.5f, 7}}, {{0, 1.6f, 2.6f}, {2.4f, 1.6f, 1.8f}}, {{0, 1.2f, -1}, {2.4f, 0.8f, 4.5f}},
    {{0, 0.3f, 2.4f}, {2.2f, 0.4f, 0.4f}}, {{0, 0.3f, -2.4f}, {2.2f, 0.4f, 0.4f}}};

// Where everything goes, the same for both worlds.
struct Level {
  std::shared_ptr<engine::HeightField> ground = engine::HeightField::fromDescription(
      R"({"resolution": 129, "size": [400, 400], "amplitude": 12, "frequency": 0.012, "octaves": 4, "seed": 3})",
      "bench/terrain");
  std::vector<vec3> boxes, triggers;
  vec3 truck;
  // The road's hazards, when asked for: trigger volumes and solid boxes (centre, size) and
  // missiles in flight (kinematic boxes moved every step).
  struct Box {
    vec3 at, size;
  };
  std::vector<Box> zones, solids;
  std::vector<vec3> missiles;
  enum class Hazards { None, AlongTheRoad, Scattered };
  // With the hazards the truck is driven along the ring at 8 m/s, the same in both worlds, so
  // that both meet the same volumes at the same steps (a pushed truck soon takes another way in
  // each, and meets other things).
  bool drivesTheRoad = false;
  vec3 road(int step) const {
    const float a = float(step) * kStep * 8.f / 40.f;
    const float x = 40.f * std::cos(a), z = 40.f * std::sin(a);
    return vec3(x, ground->heightAt(x + 200, z + 200) + 1.5f, z);
  }
  // `bodies` times the loose boxes, on as much more ground: as many boxes to a square metre.
  explicit Level(Hazards hazards = Hazards::None, int bodies = 1) {
    engine::Random::seed(11);
    const auto at = [&](float x, float z, float above) { return vec3(x, ground->heightAt(x + 200, z + 200) + above, z); };
    const float spread = 30.f * std::sqrt(float(bodies));
    for (int i = 0; i < kBoxes * bodies; ++i)
      boxes.push_back(at(engine::Random::range(-spread, spread), engine::Random::range(-spread, spread), 1.5f));
    for (int i = 0; i < kTriggers; ++i) {
      const float a = float(i) / kTriggers * 6.2832f;
      triggers.push_back(at(40 * std::cos(a), 40 * std::sin(a), 1.f));
    }
    truck = at(0, 0, 1.5f);
    if (hazards != Hazards::None) {
      addHazards(at, hazards == Hazards::Scattered);
      drivesTheRoad = true;
      truck = road(0);
    }
  }
  // 20 mines with their warning zones, 4 launchers with a missile each, 4 gates with two posts,
  // laid out as a level lays them along its road: here the ring the trigger zones mark, with a
  // field of 5 mines on each quarter and a launcher and a gate between fields. `scattered` puts
  // the mines anywhere on the ground the loose boxes lie on instead: the worst case, where every
  // box sits in several warning zones at once.
  template <class At> void addHazards(const At& at, bool scattered = false) {
    constexpr float kRing = 40.f;
    for (int field = 0; field < 4; ++field) {
      const float a = float(field) * 1.5708f;
      const vec3 radial(std::cos(a), 0, std::sin(a)), along(-std::sin(a), 0, std::cos(a));
      // The warning zone lies along the road: 70 m along, 20 across (axis-aligned on a quarter).
      const vec3 zone = std::fabs(along.z) > 0.5f ? vec3(20, 4, 70) : vec3(70, 4, 20);
      for (int i = 0; i < 5; ++i) {
        const vec3 flat = scattered ? vec3(engine::Random::range(-35.f, 35.f), 0, engine::Random::range(-35.f, 35.f))
                                    : radial * (kRing + (i % 2 ? 2.5f : -2.5f)) + along * (6.f * float(i - 2));
        const vec3 p = at(flat.x, flat.z, 0.f);
        zones.push_back({p + vec3(0, 1.5f, 0), {0.8f, 3, 0.8f}});
        zones.push_back({p + vec3(0, 2, 0), zone});
      }
    }
    for (int i = 0; i < 4; ++i) {
      const float a = (float(i) + 0.5f) * 1.5708f;
      const vec3 launcher = at(std::cos(a) * (kRing + 12), std::sin(a) * (kRing + 12), 0.f);
      zones.push_back({launcher + vec3(-20, 3, 12), {24, 6, 12}});
      solids.push_back({launcher + vec3(0, 0.9f, 0), {2.2f, 1.2f, 4.2f}});
      missiles.push_back(launcher + vec3(0, 2.05f, 0.4f));
      const vec3 gate = at(std::cos(a + 0.3f) * kRing, std::sin(a + 0.3f) * kRing, 0.f);
      zones.push_back({gate + vec3(0, 2, -6), {10, 4, 24}});
      for (float x : {-4.6f, 4.6f}) solids.push_back({gate + vec3(x, 0.65f, 0), {0.7f, 1.3f, 0.7f}});
    }
  }
  // A missile's place at a step: out along +Z 40 m and back again.
  static vec3 flight(vec3 from, int step) {
    return from + vec3(0, 0, 20.f * std::fabs(std::fmod(float(step) * kStep, 4.f) - 2.f));
  }
  // The truck is pushed round a circle, so it keeps moving and meets the trigger ring.
  static vec3 push(int step) {
    const float a = float(step) * kStep * 0.3f;
    return vec3(std::cos(a), 0, std::sin(a)) * 20000.f;
  }
};

// What a hazard's behaviour does on a trigger's events: looks at the other collider's tag.
struct TagListener : engine::Component {
  SR_COMPONENT(TagListener)
 public:
  int entered = 0;
  void OnTriggerEnter(engine::Collider& other) override { entered += other.gameObject().compareTag("Player"); }
  void OnTriggerExit(engine::Collider& other) override { entered -= other.gameObject().compareTag("Player"); }
  static void reflect(engine::TypeBuilder<TagListener>&) {}
};

// Route vehicles shuttling along lanes and animals wandering beside them.
struct LevelCrowd {
  struct Walker {
    engine::NavAgent* agent;
    vec3 from, to;
  };
  std::vector<Walker> walkers;
  // A level's: eight route vehicles and a herd of six.
  void addLevels(engine::Runtime& rt, const Level& level) {
    for (int i = 0; i < 8; ++i)
      add(rt, level, -60.f + float(i % 2) * 12.f, -80.f + float(i / 2) * 9.f, 120.f, i % 2 ? 7.f : 6.f, 1.2f);
    for (int i = 0; i < 6; ++i) add(rt, level, 50.f + float(i) * 4.f, -20.f + float(i % 3) * 3.f, 30.f, 2.f, 0.6f);
  }
  // `count` agents in the level's mix (four route vehicles to three animals), lanes 12 m apart
  // and rows 9 m apart, as a busy camp would have them.
  void addMany(engine::Runtime& rt, const Level& level, int count) {
    for (int i = 0; i < count; ++i) {
      const float x = -66.f + float(i % 12) * 12.f, z = -100.f + float(i / 12) * 9.f;
      if (i % 7 < 4) add(rt, level, x, z, 120.f, i % 2 ? 7.f : 6.f, 1.2f);
      else add(rt, level, x, z, 30.f, 2.f, 0.6f);
    }
  }
  void add(engine::Runtime& rt, const Level& level, float x, float z, float length, float speed, float radius) {
    const auto at = [&](float px, float pz) { return vec3(px, level.ground->heightAt(px + 200, pz + 200), pz); };
    auto& o = rt.createObject("Walker");
    o.setPosition(at(x, z));
    auto& a = o.addComponent<engine::NavAgent>();
    a.speed = speed;
    a.radius = radius;
    walkers.push_back({&a, at(x, z), at(x, z + length)});
  }
  void retarget() {
    for (Walker& w : walkers)
      if (!w.agent->hasPath() || w.agent->remainingDistance() < 5.f) {
        std::swap(w.from, w.to);
        w.agent->SetDestination(w.to);
      }
  }
};

// The level's ground baked once (the navmesh cache keeps it for every world after the first).
void bakeGround(engine::Navigation& nav, const Level& level) {
  nav.setAutoBake(false);
  engine::NavGeometry walkable;
  walkable.addWalkable(*level.ground->toMesh(), glm::translate(glm::mat4(1.f), vec3(-200, 0, -200)));
  nav.bakeAsync(walkable);
  nav.waitUntilReady();
}

// The crowd's bare reference: a dtCrowd of its own on the runtime's navmesh, its agents added
// where the runtime's stand with the very settings the runtime gave them, sent back and forth
// along the same lanes at the same steps.
struct BareCrowd {
  struct Free {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  std::unique_ptr<dtCrowd, Free> crowd{dtAllocCrowd()};
  std::unique_ptr<dtNavMeshQuery, Free> query{dtAllocNavMeshQuery()};
  struct Walker {
    int index, ours;  // in this crowd, in the runtime's
    vec3 from, to;
  };
  std::vector<Walker> walkers;
  const dtCrowd* runtimeCrowd;

  BareCrowd(const engine::Navigation& nav, const LevelCrowd& theirs) : runtimeCrowd(nav.crowd()) {
    dtCrowd& ours = const_cast<dtCrowd&>(*nav.crowd());  // this Detour's getAgent() is not const
    dtNavMesh* mesh = nav.navMesh()->detour();
    crowd->init(ours.getAgentCount(), ours.getQueryHalfExtents()[0] / 2.f, mesh);
    query->init(mesh, 2048);
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i)
      crowd->setObstacleAvoidanceParams(i, ours.getObstacleAvoidanceParams(i));
    std::size_t next = 0;  // the runtime's agents joined in the order of its walkers
    for (int i = 0; i < ours.getAgentCount() && next < theirs.walkers.size(); ++i) {
      const dtCrowdAgent* a = ours.getAgent(i);
      if (!a->active) continue;
      const LevelCrowd::Walker& w = theirs.walkers[next++];
      walkers.push_back({crowd->addAgent(a->npos, &a->params), i, w.from, w.to});
    }
  }
  void step(int i) {
    if (i % 25 == 0)  // as the runtime's walkers are sent
      for (Walker& w : walkers) {
        const dtCrowdAgent* a = crowd->getAgent(w.index);
        if (a->targetState == DT_CROWDAGENT_TARGET_VALID && glm::distance(vec3(a->npos[0], a->npos[1], a->npos[2]), w.to) >= 5.f)
          continue;
        std::swap(w.from, w.to);
        const float reach[3] = {5, 10, 5};
        dtQueryFilter filter;
        dtPolyRef ref = 0;
        float target[3];
        if (dtStatusSucceed(query->findNearestPoly(&w.to.x, reach, &filter, &ref, target)) && ref)
          crowd->requestMoveTarget(w.index, ref, target);
      }
    // The settings the runtime gave its agents this step (it takes turns at straightening paths).
    dtCrowd& ours = const_cast<dtCrowd&>(*runtimeCrowd);
    for (const Walker& w : walkers) crowd->updateAgentParameters(w.index, &ours.getAgent(w.ours)->params);
    crowd->update(kStep, nullptr);
  }
};

struct RuntimeLevel {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::PhysicsWorld& world = ctx.make<engine::PhysicsWorld>();
  engine::Navigation& nav = ctx.make<engine::Navigation>();
  engine::Rigidbody* truck = nullptr;
  std::vector<engine::SceneObject*> missiles;
  std::vector<vec3> missileStarts;
  LevelCrowd crowd;
  const Level& level;
  explicit RuntimeLevel(const Level& level) : level(level) {
    engine::registerPhysicsTypes();
    bakeGround(nav, level);
    crowd.addLevels(rt, level);
    auto& ground = rt.createObject("Terrain");
    ground.setPosition(vec3(-200, 0, -200));
    ground.addComponent<engine::TerrainCollider>().heightField = level.ground;
    for (vec3 p : level.boxes) {
      auto& o = rt.createObject("Box");
      o.setPosition(p);
      o.addComponent<engine::BoxCollider>().size = vec3(0.6f);
      o.addComponent<engine::Rigidbody>().setMass(20);
    }
    for (vec3 p : level.triggers) {
      auto& o = rt.createObject("Zone");
      o.setPosition(p);
      auto& c = o.addComponent<engine::BoxCollider>();
      c.size = vec3(6, 4, 6);
      c.isTrigger = true;
    }
    for (const Level::Box& z : level.zones) {
      auto& o = rt.createObject("Hazard");
      o.setPosition(z.at);
      auto& c = o.addComponent<engine::BoxCollider>();
      c.size = z.size;
      c.isTrigger = true;
      o.addComponent<TagListener>();
    }
    for (const Level::Box& b : level.solids) {
      auto& o = rt.createObject("Post");
      o.setPosition(b.at);
      o.addComponent<engine::BoxCollider>().size = b.size;
    }
    for (vec3 p : level.missiles) {
      auto& o = rt.createObject("Missile");
      o.setPosition(p);
      o.addComponent<engine::BoxCollider>().size = vec3(0.34f, 0.34f, 2.6f);
      o.addComponent<engine::Rigidbody>().setIsKinematic(true);
      missiles.push_back(&o);
      missileStarts.push_back(p);
    }
    auto& t = rt.createObject("Truck");
    t.setPosition(level.truck);
    for (const auto& part : kTruckParts) {
      auto& part_ = rt.createObject("Part", &t);
      part_.setTag("Player");
      auto& c = part_.addComponent<engine::BoxCollider>();
      c.center = part[0];
      c.size = part[1];
    }
    truck = &t.addComponent<engine::Rigidbody>();
    truck->setMass(3000);
    truck->setIsKinematic(level.drivesTheRoad);
  }
  void step(int i) {
    if (level.drivesTheRoad) truck->gameObject().setPosition(level.road(i));
    else truck->AddForce(Level::push(i));
    for (std::size_t m = 0; m < missiles.size(); ++m) missiles[m]->setPosition(Level::flight(missileStarts[m], i));
    if (i % 25 == 0) crowd.retarget();  // twice a second, as often as the game's pieces look
    rt.frame(kStep);
  }
};

struct BareLevel {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* truck = nullptr;
  std::vector<btRigidBody*> missiles;
  std::vector<vec3> missileStarts;

  btRigidBody& add(btCollisionShape* shape, float mass, vec3 at, int group, int mask, float friction = 0.6f) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = friction;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& b = *bodies.back();
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    b.setSleepingThresholds(0.2f, 0.2f);
    world.addRigidBody(&b, group, mask);
    return b;
  }
  const Level& level;
  BareCrowd crowd;
  BareLevel(const Level& level, const RuntimeLevel& ours) : level(level), crowd(ours.nav, ours.crowd) {
    world.setGravity(btVector3(0, -9.81f, 0));
    const engine::HeightField& g = *level.ground;
    auto terrain = std::make_unique<btHeightfieldTerrainShape>(g.resolution, g.resolution, g.heights.data(),
                                                               g.minHeight(), g.maxHeight(), 1, true);
    const float cell = g.size.x / float(g.resolution - 1);
    terrain->setLocalScaling(btVector3(cell, 1, cell));
    terrain->buildAccelerator();
    add(terrain.get(), 0, vec3(0, (g.minHeight() + g.maxHeight()) / 2, 0), btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    shapes.push_back(std::move(terrain));
    for (vec3 p : level.boxes) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.3f, 0.3f, 0.3f)));
      add(shapes.back().get(), 20, p, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(3, 2, 3)));
    btCollisionShape* zone = shapes.back().get();
    for (vec3 p : level.triggers) {
      btRigidBody& b = add(zone, 0, p, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    for (const Level::Box& z : level.zones) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(z.size.x, z.size.y, z.size.z) * 0.5f));
      btRigidBody& b = add(shapes.back().get(), 0, z.at, btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    for (const Level::Box& s : level.solids) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f));
      add(shapes.back().get(), 0, s.at, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    for (vec3 p : level.missiles) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.17f, 0.17f, 1.3f)));
      btRigidBody& b = add(shapes.back().get(), 0, p, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
      b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.setActivationState(DISABLE_DEACTIVATION);
      missiles.push_back(&b);
      missileStarts.push_back(p);
    }
    auto compound = std::make_unique<btCompoundShape>();
    for (const auto& part : kTruckParts) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(part[1].x, part[1].y, part[1].z) * 0.5f));
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(part[0].x, part[0].y, part[0].z)),
                              shapes.back().get());
    }
    if (level.drivesTheRoad) {
      truck = &add(compound.get(), 0, level.truck, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
      truck->setCollisionFlags(truck->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      truck->setActivationState(DISABLE_DEACTIVATION);
    } else {
      truck = &add(compound.get(), 3000, level.truck, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter,
                   0.6f);
    }
    shapes.push_back(std::move(compound));
  }
  void step(int i) {
    if (level.drivesTheRoad) {
      const vec3 p = level.road(i);
      truck->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    } else {
      const vec3 f = Level::push(i);
      truck->applyCentralForce(btVector3(f.x, f.y, f.z));
      truck->activate(true);
    }
    for (std::size_t m = 0; m < missiles.size(); ++m) {
      const vec3 p = Level::flight(missileStarts[m], i);
      missiles[m]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    }
    world.stepSimulation(kStep, 1, kStep);
    crowd.step(i);
  }
  ~BareLevel() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};


// The crowd alone: a runtime with its navigation and nothing else, against its bare dtCrowd.
struct RuntimeCrowd {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::Navigation& nav = ctx.make<engine::Navigation>();
  LevelCrowd crowd;
  RuntimeCrowd(const Level& level, int agents) {
    bakeGround(nav, level);
    crowd.addMany(rt, level, agents);
  }
  void step(int i) {
    if (i % 25 == 0) crowd.retarget();
    rt.frame(kStep);
  }
};

struct BareCrowdOnly {
  BareCrowd crowd;
  BareCrowdOnly(const Level&, const RuntimeCrowd& ours) : crowd(ours.nav, ours.crowd) {}
  void step(int i) { crowd.step(i); }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Figures {
  double oursUs = 0, bareUs = 0;
  double ratio() const { return oursUs / bareUs; }
};

// One run: fresh worlds, `steps` steps of each alternating, the medians.
template <class Ours, class Bare, class... Args> Figures run(const Level& level, int steps, Args... args) {
  Ours ours(level, args...);
  Bare bare(level, ours);
  std::vector<double> oursUs, bareUs;
  using Clock = std::chrono::steady_clock;
  for (int i = 0; i < steps; ++i) {
    const auto t0 = Clock::now();
    ours.step(i);
    const auto t1 = Clock::now();
    bare.step(i);
    const auto t2 = Clock::now();
    oursUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    bareUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  if constexpr (requires { ours.world; bare.world; })
    if (std::getenv("SR_BENCH_CENSUS"))  // both worlds should hold as much for Bullet to do
      for (btDiscreteDynamicsWorld* w : {&ours.world.bulletWorld(), &bare.world}) {
        int active = 0, points = 0;
        for (int i = 0; i < w->getNumCollisionObjects(); ++i) active += w->getCollisionObjectArray()[i]->isActive();
        for (int i = 0; i < w->getDispatcher()->getNumManifolds(); ++i)
          points += w->getDispatcher()->getManifoldByIndexInternal(i)->getNumContacts();
        std::printf("  %d objects, %d active, %d manifolds, %d points, %d pairs\n", w->getNumCollisionObjects(), active,
                    w->getDispatcher()->getNumManifolds(), points, w->getPairCache()->getNumOverlappingPairs());
      }
  return {median(oursUs), median(bareUs)};
}

struct Case {
  std::string name;
  double target;  // the ratio aimed at; 0: a bound on the runtime's microseconds instead
  double targetUs;
  std::function<Figures(int steps)> run;
  std::vector<Figures> runs;
};

// Every case, `runs` times over, interleaved, then the table: min and median over the runs.
// SR_BENCH_CASES=<text> runs only the cases whose name holds the text (to profile one).
void BM_FixedStepTable(benchmark::State& state) {
  engine::log::setQuietBelow(engine::log::Level::Warning);
  const int steps = int(state.range(0)), runs = int(state.range(1));
  const Level plain, hazards(Level::Hazards::AlongTheRoad), scattered(Level::Hazards::Scattered);
  const Level fourfold(Level::Hazards::None, 4), sixteenfold(Level::Hazards::None, 16);
  std::vector<Case> cases;
  const auto level = [&](std::string name, const Level& l) {
    cases.push_back({std::move(name), 1.15, 0, [&l](int n) { return run<RuntimeLevel, BareLevel>(l, n); }, {}});
  };
  level("level, 1x bodies", plain);
  level("level, 4x bodies", fourfold);
  level("level, 16x bodies", sixteenfold);
  level("hazards level", hazards);
  level("scattered hazards level", scattered);
  for (int agents : {6, 24, 96})
    cases.push_back({"crowd alone, " + std::to_string(agents) + " agents", 0, agents == 96 ? 150. : 0.,
                     [&plain, agents](int n) { return run<RuntimeCrowd, BareCrowdOnly>(plain, n, agents); }, {}});
  if (const char* only = std::getenv("SR_BENCH_CASES"))  // a profile of some: the cases whose name holds it
    std::erase_if(cases, [only](const Case& c) { return c.name.find(only) == std::string::npos; });
  for (auto _ : state)
    for (int r = 0; r < runs; ++r)
      for (Case& c : cases) c.runs.push_back(c.run(steps));

  std::printf("\nOne fixed step (0.02 s): the runtime against the bare reference, bare Bullet + a bare\n"
              "dtCrowd::update of the same agents (the level's crowd: 8 route vehicles + 6 animals).\n"
              "Medians of %d steps a run; min / median of %d runs.\n\n", steps, runs);
  std::printf("%-30s %17s %17s %15s  %s\n", "case", "runtime us", "bare us", "ratio", "target");
  for (Case& c : cases) {
    std::vector<double> ours, bare, ratio;
    for (const Figures& f : c.runs) {
      ours.push_back(f.oursUs);
      bare.push_back(f.bareUs);
      ratio.push_back(f.ratio());
    }
    const auto lowest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    const std::string target = c.target > 0   ? "ratio <= " + std::to_string(c.target).substr(0, 4)
                               : c.targetUs > 0 ? "runtime < " + std::to_string(int(c.targetUs)) + " us"
                                                : "";
    std::printf("%-30s %8.1f / %6.1f %8.1f / %6.1f %6.3f / %6.3f  %s\n", c.name.c_str(), lowest(ours), median(ours),
                lowest(bare), median(bare), lowest(ratio), median(ratio), target.c_str());
    std::string key = c.name;
    std::replace(key.begin(), key.end(), ' ', '_');
    std::erase(key, ',');
    state.counters[key + "_ratio"] = median(ratio);
  }
  std::printf("\n");
}
BENCHMARK(BM_FixedStepTable)->Args({1500, 3})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
