#include <gtest/gtest.h>

#include <cmath>

#include "Probe.h"

using engine::Runtime;
using engine::SceneObject;
using engine::Time;
using test::Probe;

namespace {

// Counts its own destruction, to see that a killed sequence runs its destructors.
struct Guard {
  // Must outlive the coroutine frame that holds the guard, since the destructor writes through it.
  int* count;
  ~Guard() { ++*count; }
};

class Runner : public engine::Component {
  SR_COMPONENT(Runner)
 public:
  int steps = 0, destructed = 0;
  // Loops without an exit, so its guard is destroyed only when the suspended coroutine itself is
  // destroyed.
  engine::Task Count(float every) {
    Guard g{&destructed};
    for (;;) {
      co_await engine::wait(every);
      ++steps;
    }
  }
  engine::Task Real(float seconds) {
    co_await engine::waitRealtime(seconds);
    ++steps;
  }
  // Both counters end at 1. A coroutine can be destroyed only while suspended, so the step after
  // setActive still counts and the sequence dies at the following co_await.
  engine::Task SwitchMyselfOff() {
    Guard g{&destructed};
    co_await engine::nextFrame();
    gameObject().setActive(false);  // kills this very sequence once it suspends
    ++steps;
    co_await engine::nextFrame();
    ++steps;  // never reached
  }
  static void reflect(engine::TypeBuilder<Runner>& t) { t.method("Count", &Runner::Count); }
};

TEST(Sequences, StopWithTheirObjectNotWithTheirBehaviour) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  SceneObject& o = rt.createObject("o");
  auto& r = o.addComponent<Runner>();
  r.startCoroutine(r.Count(0.1f));
  test::run(rt, 60);
  EXPECT_NEAR(r.steps, 10, 1);

  r.setEnabled(false);
  const int before = r.steps;
  test::run(rt, 60);
  EXPECT_GT(r.steps, before) << "disabling the behaviour does not stop its sequences";

  o.setActive(false);
  EXPECT_EQ(r.destructed, 1) << "deactivation kills the sequence and runs its destructors";
  const int frozen = r.steps;
  o.setActive(true);
  test::run(rt, 60);
  EXPECT_EQ(r.steps, frozen) << "a killed sequence does not come back";
}

TEST(Sequences, DestroyingTheOwnerRunsTheSequenceDestructors) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  int destructed = 0;
  SceneObject& o = rt.createObject("o");
  auto& r = o.addComponent<Runner>();
  r.startCoroutine([](int* count) -> engine::Task {
    Guard g{count};
    co_await engine::wait(100.f);
  }(&destructed));
  rt.destroy(o);
  test::run(rt, 1);
  EXPECT_EQ(destructed, 1);
}

TEST(Sequences, ASequenceMaySwitchOffItsOwnObject) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  SceneObject& o = rt.createObject("o");
  auto& r = o.addComponent<Runner>();
  r.startCoroutine(r.SwitchMyselfOff());
  test::run(rt, 5);
  EXPECT_EQ(r.steps, 1);
  EXPECT_EQ(r.destructed, 1);
  EXPECT_EQ(r.runningCoroutines(), 0u);
}

TEST(Sequences, RealTimeWaitsIgnoreTheTimeScale) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  auto& r = rt.createObject("o").addComponent<Runner>();
  Time::setTimeScale(0.5f);
  r.startCoroutine(r.Real(1.f));
  test::run(rt, 59);
  EXPECT_EQ(r.steps, 0);
  test::run(rt, 1);
  EXPECT_EQ(r.steps, 1);
}

TEST(Sequences, AnOperationReturningASequenceStartsItOnItsOwner) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  auto& r = rt.createObject("o").addComponent<Runner>();
  const engine::MethodInfo* m = r.type().method("Count");
  ASSERT_NE(m, nullptr);
  m->call(&r, engine::json::array({0.5}), rt.refs());
  EXPECT_EQ(r.runningCoroutines(), 1u);
  test::run(rt, 61);
  EXPECT_EQ(r.steps, 2);
}

// Delayed and repeating calls at several time scales, measured in real seconds at 60 fps.
struct CallCase {
  float scale;
  float realSeconds;
  int repeats;  // a repeating call, first after 0 s, then every 1 s of game time
  bool delayedFired;  // a delayed call after 2 s of game time
};

// GoogleTest prints a case's parameter with this operator.
std::ostream& operator<<(std::ostream& o, const CallCase& c) {
  return o << "scale " << c.scale << " after " << c.realSeconds << " s";
}
class Calls : public ::testing::TestWithParam<CallCase> {};

TEST_P(Calls, CountScaledGameTime) {
  const CallCase c = GetParam();
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  Time::setTimeScale(c.scale);
  SceneObject& o = rt.createObject("o");
  auto& repeating = o.addComponent<Probe>();
  auto& delayed = rt.createObject("d").addComponent<Probe>();
  repeating.invokeRepeating("Tick", 0.f, 1.f);
  delayed.invoke("Tick", 2.f);
  test::run(rt, int(std::lround(c.realSeconds * 60)));
  EXPECT_EQ(repeating.ticks, c.repeats);
  EXPECT_EQ(delayed.ticks, c.delayedFired ? 1 : 0);
  EXPECT_EQ(delayed.isInvoking("Tick"), !c.delayedFired);
}

// For example, 3.5 s at scale 0.5 is 1.75 s of game time: the repeating call ran at 0 and 1, and
// the delayed one is still waiting. After 4.5 s, or 2.25 s of game time, the repeat at 2 and the
// delayed call have run too.
INSTANTIATE_TEST_SUITE_P(TimeScales, Calls,
                         ::testing::Values(CallCase{1.f, 0.5f, 1, false}, CallCase{1.f, 2.5f, 3, true},
                                           CallCase{0.5f, 3.5f, 2, false}, CallCase{0.5f, 4.5f, 3, true},
                                           CallCase{0.0001f, 100.f, 1, false}));

TEST(Calls, LiveUntilTheirObjectIsDestroyedOrCancelled) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  SceneObject& o = rt.createObject("o");
  auto& p = o.addComponent<Probe>();
  p.invokeRepeating("Tick", 0.f, 0.5f);
  o.setActive(false);
  test::run(rt, 60);
  EXPECT_EQ(p.ticks, 3) << "an inactive object's calls go on";
  p.cancelInvoke("Tick");
  test::run(rt, 60);
  EXPECT_EQ(p.ticks, 3);
  p.invokeRepeating("Tick", 0.f, 0.5f);
  engine::Handle<Probe> h(&p);
  rt.destroy(o);
  test::run(rt, 60);
  EXPECT_FALSE(h);
}

TEST(Calls, AnUnknownOperationIsDroppedWithAnError) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  auto& p = rt.createObject("o").addComponent<Probe>();
  p.invokeRepeating("NoSuchThing", 0.f, 1.f);
  p.invoke("Add", 0.f);  // takes arguments: cannot be a delayed call
  test::run(rt, 3);
  EXPECT_FALSE(p.isInvoking("NoSuchThing"));
  EXPECT_FALSE(p.isInvoking("Add"));
}

// Physics steps are fixed 0.02 s of scaled time, at most 8 a frame, the rest dropped from game
// time too: game time is always the steps taken and the leftover towards the next.
struct StepCase {
  float dt, scale;
  int frames, steps, dropped;
};
std::ostream& operator<<(std::ostream& o, const StepCase& c) {
  return o << c.frames << " frames of " << c.dt << " s at scale " << c.scale;
}
class Steps : public ::testing::TestWithParam<StepCase> {};

class StepCounter : public engine::Component {
  SR_COMPONENT(StepCounter)
 public:
  int steps = 0;
  void FixedUpdate() override {
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    ++steps;
  }
  static void reflect(engine::TypeBuilder<StepCounter>&) {}
};

TEST_P(Steps, FollowScaledTime) {
  const StepCase c = GetParam();
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  auto& counter = rt.createObject("o").addComponent<StepCounter>();
  test::run(rt, 1, 0.f);  // Start
  Time::setTimeScale(c.scale);
  test::run(rt, c.frames, c.dt);
  EXPECT_EQ(counter.steps, c.steps);
  EXPECT_EQ(Time::droppedSteps(), c.dropped);
  EXPECT_NEAR(Time::time(), (c.steps + Time::stepFraction()) * double(Time::fixedDeltaTime), 1e-6);
}

// A single frame of 0.5 s holds 25 steps: 8 run and 17 are dropped. At scale 0.0001, 201 frames of
// 1 s add up to 0.0201 s, just enough for one step, so tiny remainders must carry over between
// frames.
INSTANTIATE_TEST_SUITE_P(TimeScales, Steps,
                         ::testing::Values(StepCase{1.f / 60, 1.f, 60, 50, 0}, StepCase{1.f / 60, 0.5f, 60, 25, 0},
                                           StepCase{0.02f, 1.f, 10, 10, 0}, StepCase{0.5f, 1.f, 1, 8, 17},
                                           StepCase{1.f / 60, 0.0001f, 600, 0, 0},
                                           StepCase{1.f, 0.0001f, 201, 1, 0}));

}  // namespace

namespace {

// Cancels another component's calls from inside its own.
class Canceller : public engine::Component {
  SR_COMPONENT(Canceller)
 public:
  engine::Handle<test::Probe> other;
  void Cut() {
    if (other) other->cancelInvoke();
  }
  static void reflect(engine::TypeBuilder<Canceller>& t) { t.method("Cut", &Canceller::Cut); }
};

TEST(Calls, ACallCancelledEarlierInTheSameFrameDoesNotRun) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  auto& victim = rt.createObject("v").addComponent<test::Probe>();
  auto& cutter = rt.createObject("c").addComponent<Canceller>();
  cutter.other = &victim;
  cutter.invoke("Cut", 0.1f);
  victim.invoke("Tick", 0.1f);  // due at the same moment, scheduled later
  test::run(rt, 1, 0.15f);
  EXPECT_EQ(victim.ticks, 0);
}

TEST(Calls, ALongFrameCatchesUpARepeatingCall) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  auto& p = rt.createObject("p").addComponent<test::Probe>();
  p.invokeRepeating("Tick", 0.f, 0.05f);
  test::run(rt, 1, 0.17f);  // 8 steps and a half: the longest frame game time takes
  EXPECT_EQ(p.ticks, 4) << "due at 0, 0.05, 0.1 and 0.15";
}

}  // namespace
