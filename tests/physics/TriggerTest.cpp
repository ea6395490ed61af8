#include <gtest/gtest.h>

#include "PhysicsScene.h"

using engine::SceneObject;
using engine::vec3;
using test::Listener;

namespace {

class Triggers : public test::PhysicsScene {};

// The steps on which `what` was heard, in order.
std::vector<int> stepsOf(const Listener& l, const std::string& what, const std::string& other) {
  std::vector<int> out;
  for (const std::string& line : l.heard) {
    const std::size_t space = line.find(' ');
    if (line.substr(space + 1) == what + " " + other) out.push_back(std::stoi(line.substr(0, space)));
  }
  return out;
}

TEST_F(Triggers, BodyPassingThroughGetsOneEnterAStayEveryStepInsideAndOneLeave) {
  Listener& zone = box("Zone", vec3(0), vec3(2.f), true).addComponent<Listener>();
  Listener& ball = coastingSphere("Ball", vec3(-5, 0, 0), vec3(5, 0, 0)).addComponent<Listener>();
  steps(150);  // 3 s: through and well past

  for (const auto& [who, other] : {std::pair{&zone, "Ball"}, std::pair{&ball, "Zone"}}) {
    const std::vector<int> enters = stepsOf(*who, "enter", other), stays = stepsOf(*who, "stay", other),
                           exits = stepsOf(*who, "exit", other);
    ASSERT_EQ(enters.size(), 1u);
    ASSERT_EQ(exits.size(), 1u);
    ASSERT_FALSE(stays.empty());
    EXPECT_EQ(stays.front(), enters.front()) << "the entering step has its stay too";
    for (std::size_t i = 1; i < stays.size(); ++i) EXPECT_EQ(stays[i], stays[i - 1] + 1) << "one stay per step";
    EXPECT_EQ(exits.front(), stays.back() + 1);
    // Touching spans 3 m (2 m box plus the 1 m ball) at 5 m/s: 0.6 s, 30 steps.
    EXPECT_NEAR(double(stays.size()), 30.0, 1.0);
  }
}

TEST_F(Triggers, EachColliderOfOneBodyCountsOnItsOwnAndTheBodyHearsBoth) {
  Listener& zone = box("Zone", vec3(0), vec3(4.f), true).addComponent<Listener>();
  SceneObject& truck = object("Truck", vec3(-6, 0, 0));
  auto& rb = truck.addComponent<engine::Rigidbody>();
  rb.setUseGravity(false);
  Listener& body = truck.addComponent<Listener>();
  for (float z : {-0.6f, 0.6f}) {
    SceneObject& part = object(z < 0 ? "Left" : "Right", vec3(-6, 0, z), &truck);
    part.addComponent<engine::BoxCollider>().size = vec3(1.f);
  }
  rb.setVelocity(vec3(4, 0, 0));
  steps(60);  // 4.8 m on: both parts well inside

  EXPECT_EQ(zone.count("enter"), 2);
  EXPECT_EQ(stepsOf(zone, "enter", "Left").size(), 1u);
  EXPECT_EQ(stepsOf(zone, "enter", "Right").size(), 1u);
  EXPECT_EQ(body.count("enter"), 2) << "the body's object hears each of its colliders";
  const int before = zone.count("stay");
  steps(1);
  EXPECT_EQ(zone.count("stay") - before, 2) << "one stay per collider per step";
  EXPECT_EQ(rb.gameObject().child(0)->getComponent<engine::BoxCollider>()->attachedRigidbody(), &rb);
}

// Every way a collider stops being there while inside: the trigger hears it leave, once.
TEST_F(Triggers, AColliderSwitchedOffInsideLeaves) {
  struct Case {
    const char* name;
    void (*switchOff)(engine::Runtime&, SceneObject&);
  } cases[] = {
      {"component disabled", [](engine::Runtime&, SceneObject& o) { o.getComponent<engine::SphereCollider>()->setEnabled(false); }},
      {"object deactivated", [](engine::Runtime&, SceneObject& o) { o.setActive(false); }},
      {"object destroyed", [](engine::Runtime& rt, SceneObject& o) { rt.destroy(o); }},
      {"body's parent deactivated", [](engine::Runtime&, SceneObject& o) { o.parent()->setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& holder = object("Holder", vec3(0));
    Listener& zone = box("Zone", vec3(0), vec3(2.f), true).addComponent<Listener>();
    SceneObject& ball = coastingSphere("Ball", vec3(0), vec3(0));
    ball.setParent(&holder);
    steps(3);
    ASSERT_EQ(zone.count("enter"), 1);
    c.switchOff(rt, ball);
    rt.frame(0);  // a frame without a step: the destroy happens at its end
    EXPECT_EQ(zone.count("exit"), 1);
    const int stays = zone.count("stay");
    steps(3);
    EXPECT_EQ(zone.count("stay"), stays) << "no stays after leaving";
    EXPECT_EQ(zone.count("exit"), 1);
    rt.destroy(holder);
    rt.destroy(zone.gameObject());
    steps(1);
  }
}

TEST_F(Triggers, AHandlerMaySwitchOffOrDestroyWhatEntered) {
  Listener& zone = box("Zone", vec3(0), vec3(2.f), true).addComponent<Listener>();
  SceneObject& first = coastingSphere("First", vec3(0), vec3(0));
  zone.switchOffOnEnter = engine::Handle<SceneObject>(&first);
  steps(2);
  EXPECT_EQ(zone.heard, (std::vector<std::string>{"1 enter First", "1 exit First"}))
      << "switched off in its enter handler: it leaves at once and gets no stay";

  zone.switchOffOnEnter.reset();
  zone.destroyOtherOnEnter = true;
  zone.heard.clear();
  coastingSphere("Second", vec3(0), vec3(0));
  steps(3);
  EXPECT_EQ(zone.heard, (std::vector<std::string>{"3 enter Second", "3 stay Second", "3 exit Second"}))
      << "destroyed in its enter handler: it is still there for this step's stay, then leaves";
  EXPECT_EQ(rt.findPath("Second"), nullptr);
}

// Overlaps are judged once per step; a collider that is never inside at a step gets nothing.
TEST_F(Triggers, CrossingWhollyWithinOneStepIsNoVisit) {
  Listener& zone = box("Zone", vec3(0), vec3(1.f), true).addComponent<Listener>();
  coastingSphere("Bullet", vec3(-3.5f, 0, 0), vec3(350, 0, 0), 0.1f);  // 7 m per step
  steps(3);
  EXPECT_TRUE(zone.heard.empty()) << ::testing::PrintToString(zone.heard);
}

// A sphere sliding past a trigger's corner: inside its bounding box, near or touching.
TEST_F(Triggers, BoundingBoxOverlapAloneIsNoEnter) {
  struct Case {
    float passThrough;  // the point on the diagonal x = z where the path is nearest the corner (1, 1)
    int enters;
  } cases[] = {{1.25f, 0}, {1.1f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passThrough);
    Listener& zone = box("Zone", vec3(0), vec3(2.f), true).addComponent<Listener>();
    const vec3 along = glm::normalize(vec3(1, 0, -1));
    SceneObject& ball = coastingSphere("Ball", vec3(c.passThrough, 0, c.passThrough) - along * 3.f, along * 2.f, 0.3f);
    steps(150);
    EXPECT_EQ(zone.count("enter"), c.enters);
    EXPECT_EQ(zone.count("exit"), c.enters);
    rt.destroy(zone.gameObject());
    rt.destroy(ball);
    steps(1);
  }
}

TEST_F(Triggers, ACloneMadeMidPlayAndAMovedStaticColliderAreSeen) {
  Listener& zone = box("Zone", vec3(0), vec3(2.f), true).addComponent<Listener>();
  steps(2);
  // A collider without a body, moved by hand every frame (a flying missile).
  SceneObject& missile = box("Missile", vec3(-4, 0, 0), vec3(0.3f));
  for (int i = 0; i < 60; ++i) {
    missile.setPosition(missile.position() + vec3(0.2f, 0, 0));
    steps(1);
  }
  EXPECT_EQ(zone.count("enter"), 1);
  EXPECT_EQ(zone.count("exit"), 1);
}

// Gives whatever enters a listener of its own.
class Greeter : public engine::Component {
  SR_COMPONENT(Greeter)
 public:
  void OnTriggerEnter(engine::Collider& c) override { c.gameObject().addComponent<Listener>(); }
  static void reflect(engine::TypeBuilder<Greeter>&) {}
};

// Nobody hears the stay as the step gathers it; a listener added by the enter hears it all the same.
TEST_F(Triggers, AListenerAddedOnEnterHearsThatStepsStay) {
  box("Zone", vec3(0), vec3(2.f), true).addComponent<Greeter>();
  SceneObject& ball = coastingSphere("Ball", vec3(-3, 0, 0), vec3(5, 0, 0));
  steps(20);
  const Listener* heard = ball.getComponent<Listener>();
  ASSERT_NE(heard, nullptr);
  ASSERT_GE(heard->heard.size(), 3u);
  const std::string step = heard->heard[0].substr(0, heard->heard[0].find(' '));
  EXPECT_EQ(heard->heard[0], step + " enter Zone");
  EXPECT_EQ(heard->heard[1], step + " stay Zone");
  EXPECT_EQ(heard->heard[2], std::to_string(std::stoi(step) + 1) + " stay Zone");
}

// Notes "<object> <event> <other object>" for every trigger event, all in one journal.
class Journal : public engine::Component {
  SR_COMPONENT(Journal)
 public:
  static inline std::vector<std::string> lines;
  void OnTriggerEnter(engine::Collider& c) override { note("enter", c); }
  void OnTriggerExit(engine::Collider& c) override { note("exit", c); }
  static void reflect(engine::TypeBuilder<Journal>&) {}

 private:
  void note(const char* what, engine::Collider& c) {
    lines.push_back(gameObject().name() + " " + what + " " + c.gameObject().name());
  }
};

// Between two triggers the older one hears first, even when the newer one was made into the
// slot of something destroyed and so has the lower slot index.
TEST_F(Triggers, BetweenTwoTriggersTheOlderHearsFirstWhateverSlotTheNewerReused) {
  const auto slot = [](SceneObject& o) { return o.getComponent<engine::BoxCollider>()->id().index; };
  SceneObject& first = box("First", vec3(0), vec3(2.f), true);
  SceneObject& second = box("Second", vec3(0), vec3(2.f), true);
  // The one in the lower slot goes; the newer one takes that slot.
  const bool firstLower = slot(first) < slot(second);
  SceneObject& older = firstLower ? second : first;
  rt.destroy(firstLower ? first : second);
  rt.frame(0);
  SceneObject& newer = box("Newer", vec3(10, 0, 0), vec3(2.f), true);
  ASSERT_LT(slot(newer), slot(older)) << "the newer collider reused the lower slot";
  ASSERT_LT(older.getComponent<engine::BoxCollider>()->serial(), newer.getComponent<engine::BoxCollider>()->serial());
  for (SceneObject* o : {&older, &newer}) o->addComponent<Journal>();
  Journal::lines.clear();

  // Both moved by hand once in the world: two triggers that never move never meet.
  steps(1);
  older.setPosition(vec3(0.1f, 0, 0));
  newer.setPosition(vec3(0));
  steps(2);
  newer.setPosition(vec3(10, 0, 0));
  steps(2);
  const std::string o = older.name();
  EXPECT_EQ(Journal::lines, (std::vector<std::string>{o + " enter Newer", "Newer enter " + o, o + " exit Newer",
                                                      "Newer exit " + o}));
}

}  // namespace

namespace {

class RidingTriggers : public test::PhysicsScene {};

// A sensor volume on a moving body (the truck's parking sensors) meets a volume on the ground.
TEST_F(RidingTriggers, ATriggerOnABodyEntersAStaticTriggerAndTheBodyHearsIt) {
  Listener& zone = box("Parking", vec3(0), vec3(3.f), true).addComponent<Listener>();
  SceneObject& truck = object("Truck", vec3(-8, 0, 0));
  auto& rb = truck.addComponent<engine::Rigidbody>();
  rb.setUseGravity(false);
  Listener& body = truck.addComponent<Listener>();
  truck.addComponent<engine::BoxCollider>();
  SceneObject& sensor = object("Sensor", vec3(-7, 0, 0), &truck);
  auto& volume = sensor.addComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = vec3(0.5f);
  rb.setVelocity(vec3(5, 0, 0));
  steps(30);  // the sensor, 1 m ahead of the truck, is still 2.5 m short of the zone
  EXPECT_EQ(volume.attachedRigidbody(), &rb);
  EXPECT_TRUE(zone.heard.empty());
  steps(40);  // both well inside now
  EXPECT_EQ(stepsOf(zone, "enter", "Sensor").size(), 1u);
  EXPECT_EQ(stepsOf(zone, "enter", "Truck").size(), 1u);
  EXPECT_EQ(stepsOf(body, "enter", "Parking").size(), 2u) << "the sensor's and the truck's own box";
  EXPECT_NEAR(sensor.position().x, truck.position().x + 1.f, 1e-4f) << "the sensor rides along";
}

}  // namespace
