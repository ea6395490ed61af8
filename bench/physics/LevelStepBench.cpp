// One physics step of a level-sized world through the runtime (Runtime::frame at 0.02 s: world
// step, event dispatch, transform sync, and the crowd of a level's route vehicles and herd on
// its navmesh) against a bare Bullet world holding the same bodies, stepped the same way. Steps of the two alternate so the machine's noise hits both alike;
// the figures are per-step medians and their ratio.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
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
  Level() {
    engine::Random::seed(11);
    const auto at = [&](float x, float z, float above) { return vec3(x, ground->heightAt(x + 200, z + 200) + above, z); };
    for (int i = 0; i < kBoxes; ++i) boxes.push_back(at(engine::Random::range(-30.f, 30.f), engine::Random::range(-30.f, 30.f), 1.5f));
    for (int i = 0; i < kTriggers; ++i) {
      const float a = float(i) / kTriggers * 6.2832f;
      triggers.push_back(at(40 * std::cos(a), 40 * std::sin(a), 1.f));
    }
    truck = at(0, 0, 1.5f);
  }
  // The truck is pushed round a circle, so it keeps moving and meets the trigger ring.
  static vec3 push(int step) {
    const float a = float(step) * kStep * 0.3f;
    return vec3(std::cos(a), 0, std::sin(a)) * 20000.f;
  }
};

// Eight route vehicles shuttling along lanes and a herd of six wandering beside them.
struct LevelCrowd {
  struct Walker {
    engine::NavAgent* agent;
    vec3 from, to;
  };
  std::vector<Walker> walkers;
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

struct RuntimeLevel {
  engine::PhysicsWorld world;
  engine::Navigation nav;
  engine::Runtime rt;
  engine::Rigidbody* truck = nullptr;
  LevelCrowd crowd;
  explicit RuntimeLevel(const Level& level) {
    engine::registerPhysicsTypes();
    rt.addSystem(world);
    nav.setAutoBake(false);
    rt.addSystem(nav);
    engine::NavGeometry walkable;
    walkable.addWalkable(*level.ground->toMesh(), glm::translate(glm::mat4(1.f), vec3(-200, 0, -200)));
    nav.bakeAsync(walkable);
    nav.waitUntilReady();
    for (int i = 0; i < 8; ++i)
      crowd.add(rt, level, -60.f + float(i % 2) * 12.f, -80.f + float(i / 2) * 9.f, 120.f, i % 2 ? 7.f : 6.f, 1.2f);
    for (int i = 0; i < 6; ++i) crowd.add(rt, level, 50.f + float(i) * 4.f, -20.f + float(i % 3) * 3.f, 30.f, 2.f, 0.6f);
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
    auto& t = rt.createObject("Truck");
    t.setPosition(level.truck);
    for (const auto& part : kTruckParts) {
      auto& c = rt.createObject("Part", &t).addComponent<engine::BoxCollider>();
      c.center = part[0];
      c.size = part[1];
    }
    truck = &t.addComponent<engine::Rigidbody>();
    truck->setMass(3000);
  }
  void step(int i) {
    truck->AddForce(Level::push(i));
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
  explicit BareLevel(const Level& level) {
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
    auto compound = std::make_unique<btCompoundShape>();
    for (const auto& part : kTruckParts) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(part[1].x, part[1].y, part[1].z) * 0.5f));
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(part[0].x, part[0].y, part[0].z)),
                              shapes.back().get());
    }
    truck = &add(compound.get(), 3000, level.truck, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter,
                 0.6f);
    shapes.push_back(std::move(compound));
  }
  void step(int i) {
    const vec3 f = Level::push(i);
    truck->applyCentralForce(btVector3(f.x, f.y, f.z));
    truck->activate(true);
    world.stepSimulation(kStep, 1, kStep);
  }
  ~BareLevel() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_LevelStep(benchmark::State& state) {
  const Level level;
  for (auto _ : state) {
    RuntimeLevel ours(level);
    BareLevel bare(level);
    const int steps = int(state.range(0));
    std::vector<double> oursUs, bareUs;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < steps; ++i) {
      auto t0 = Clock::now();
      ours.step(i);
      auto t1 = Clock::now();
      bare.step(i);
      auto t2 = Clock::now();
      oursUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      bareUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double o = median(oursUs), b = median(bareUs);
    const auto census = [](btDiscreteDynamicsWorld& w) {
      int active = 0;
      for (int i = 0; i < w.getNumCollisionObjects(); ++i) active += w.getCollisionObjectArray()[i]->isActive();
      std::printf("  %d objects, %d active, %d manifolds\n", w.getNumCollisionObjects(), active, w.getDispatcher()->getNumManifolds());
    };
    census(ours.world.bulletWorld());
    census(bare.world);
    state.counters["runtime_median_us"] = o;
    state.counters["bullet_median_us"] = b;
    state.counters["ratio"] = o / b;
    std::printf("level step: runtime %.1f us with a crowd of %zu, bare Bullet %.1f us (medians of %d steps), ratio %.3f (target <= 1.15)\n",
                o, ours.crowd.walkers.size(), b, steps, o / b);
  }
}
BENCHMARK(BM_LevelStep)->Arg(1500)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
