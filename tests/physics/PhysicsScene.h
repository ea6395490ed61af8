#pragma once
// A small physics scene built in code: a runtime with a physics world, helpers that make
// bodies and volumes, and a listener that writes down every physics event it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace test {

using engine::vec3;

// Notes "<step> <event> <other object>" for each event; can switch things off from a handler.
class Listener : public engine::Component {
  SR_COMPONENT(Listener)
 public:
  static inline int step = 0;  // the physics step being dispatched, counted by the scene
  std::vector<std::string> heard;
  std::vector<engine::Collision> collisions;
  engine::Handle<engine::SceneObject> switchOffOnEnter;  // deactivated from inside OnTriggerEnter
  bool destroyOtherOnEnter = false;

  void OnTriggerEnter(engine::Collider& c) override {
    note("enter", c);
    if (switchOffOnEnter) switchOffOnEnter->setActive(false);
    if (destroyOtherOnEnter) engine::context().runtime().destroy(c.gameObject());
  }
  void OnTriggerStay(engine::Collider& c) override { note("stay", c); }
  void OnTriggerExit(engine::Collider& c) override { note("exit", c); }
  void OnCollisionEnter(const engine::Collision& c) override {
    heard.push_back(std::to_string(step) + " hit " + c.gameObject->name());
    collisions.push_back(c);
  }
  int count(const std::string& what) const {
    int n = 0;
    for (const std::string& line : heard) n += line.find(" " + what + " ") != std::string::npos;
    return n;
  }
  static void reflect(engine::TypeBuilder<Listener>&) {}

 private:
  void note(const char* what, engine::Collider& c) {
    heard.push_back(std::to_string(step) + " " + what + " " + c.gameObject().name());
  }
};

// Counts steps before the world's own, so listeners can stamp what they hear.
struct StepCounter : engine::System {
  void fixedStep(float) override { ++Listener::step; }
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() {
    engine::registerPhysicsTypes();
    Listener::step = 0;
  }

  // Frames of exactly one physics step each.
  void steps(int n) {
    for (int i = 0; i < n; ++i) rt.frame(engine::Time::fixedDeltaTime);
  }

  engine::SceneObject& object(const std::string& name, vec3 position, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = rt.createObject(name, parent);
    o.setPosition(position);
    return o;
  }
  engine::SceneObject& box(const std::string& name, vec3 position, vec3 size, bool trigger = false) {
    engine::SceneObject& o = object(name, position);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  // A body that ignores gravity and coasts at `velocity`.
  engine::SceneObject& coastingSphere(const std::string& name, vec3 position, vec3 velocity, float radius = 0.5f) {
    engine::SceneObject& o = object(name, position);
    o.addComponent<engine::SphereCollider>().radius = radius;
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity(velocity);
    return o;
  }

  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  StepCounter& counter = ctx.make<StepCounter>();  // before the world's step
  engine::PhysicsWorld& world = ctx.make<engine::PhysicsWorld>();
};

}  // namespace test
