#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Context.h"

using engine::Runtime;
using engine::SceneObject;
using test::journal;
using test::Probe;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    Probe::noteFixed = false;
  }
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
};

// Writes down the systems' hooks next to the behaviours'.
struct SystemProbe : engine::System {
  void beginFrame() override { journal().push_back("sys.begin"); }
  void fixedStep(float) override { journal().push_back("sys.fixed"); }
  void lateFrame() override { journal().push_back("sys.late"); }
  void endFrame() override { journal().push_back("sys.end"); }
};

class Sequencer : public engine::Component {
  SR_COMPONENT(Sequencer)
 public:
  // Writes one line per resume and then gives up control until the next frame. The loop has no end
  // of its own.
  engine::Task Loop() {
    for (;;) {
      journal().push_back("sequence");
      co_await engine::nextFrame();
    }
  }
  void Call() { journal().push_back("call"); }
  // invokeRepeating is given the string "Call", so the method has to be registered under that
  // exact name.
  static void reflect(engine::TypeBuilder<Sequencer>& t) { t.method("Call", &Sequencer::Call); }
};

TEST_F(Lifecycle, OneFrameRunsEveryPhaseInOrder) {
  SystemProbe sys;
  rt.addSystem(sys);
  Probe::noteFixed = true;
  SceneObject& o = rt.createObject("o");
  o.addComponent<Probe>();
  auto& seq = o.addComponent<Sequencer>();
  rt.frame(0.f);  // Start runs; the first frame has no physics step
  seq.startCoroutine(seq.Loop());
  // No delay makes the first call due in the measured frame, and the one-second interval keeps a
  // second call out of it.
  seq.invokeRepeating("Call", 0.f, 1.f);
  // Asked for before the measured frame, yet the object still goes through all its phases; its
  // OnDisable and OnDestroy come between the systems' late and end hooks.
  rt.destroy(o);
  journal().clear();
  rt.frame(0.02f);
  EXPECT_EQ(journal(), (Lines{"sys.begin", "p.FixedUpdate", "sys.fixed", "p.Update", "sequence", "call",
                              "p.LateUpdate", "sys.late", "p.OnDisable", "p.OnDestroy", "sys.end"}));
  // `sys` is a local and dies before the fixture's runtime, which must not be left holding it.
  rt.removeSystem(sys);
}

TEST_F(Lifecycle, HooksFollowActivityAndEnabledState) {
  SceneObject& o = rt.createObject("o");
  // Switched off before the probe is added, so that adding it cannot trigger Awake.
  o.setActive(false);
  auto& p = o.addComponent<Probe>();
  p.setEnabled(false);
  EXPECT_TRUE(journal().empty()) << "an inactive object gets no callbacks";

  o.setActive(true);
  EXPECT_EQ(journal(), (Lines{"p.Awake"})) << "Awake comes with activity even when disabled";
  test::run(rt, 1);
  EXPECT_EQ(journal(), (Lines{"p.Awake"})) << "a disabled behaviour gets no frame";

  journal().clear();
  p.setEnabled(true);
  // OnEnable comes with the switch itself; Start waits for this frame and runs ahead of the first
  // Update.
  test::run(rt, 1);
  EXPECT_EQ(journal(), (Lines{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));

  journal().clear();
  // Off and on again with no frame between still gives both hooks; the two do not cancel out.
  o.setActive(false);
  o.setActive(true);
  test::run(rt, 1);
  EXPECT_EQ(journal(), (Lines{"p.OnDisable", "p.OnEnable", "p.Update", "p.LateUpdate"}))
      << "Awake and Start run once";

  journal().clear();
  SceneObject& child = rt.createObject("child", &o);
  child.addComponent<Probe>("c");
  // Drops the lines written when the child's probe woke.
  journal().clear();
  o.setActive(false);
  EXPECT_EQ(journal(), (Lines{"p.OnDisable", "c.OnDisable"})) << "switching a parent off reaches its children";
  // activeSelf is the object's own switch and stays on; activeInHierarchy also needs every parent
  // to be on.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameOrAfterADelay) {
  SceneObject& a = rt.createObject("a");
  a.addComponent<Probe>();
  engine::Handle<SceneObject> ha(&a);
  rt.destroy(a, 1.0f);
  test::run(rt, 59);
  EXPECT_TRUE(ha) << "not yet: 59 frames are less than a second";
  test::run(rt, 1);
  EXPECT_FALSE(ha);

  SceneObject& b = rt.createObject("b");
  engine::Handle<SceneObject> hb(&b);
  rt.destroy(b);
  EXPECT_TRUE(hb) << "destroy waits for the end of the frame";
  test::run(rt, 1);
  EXPECT_FALSE(hb);
}

TEST_F(Lifecycle, HandlesReadAbsentAfterDestroyAndAfterTheSlotIsReused) {
  SceneObject& a = rt.createObject("a");
  auto& probe = a.addComponent<Probe>();
  engine::Handle<SceneObject> ha(&a);
  engine::Handle<Probe> hp(&probe);
  // Kept because the slot's index is needed after the object is gone.
  const engine::EntityId old = ha.id();
  rt.destroy(a);
  test::run(rt, 1);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hp) << "components go with their object";

  SceneObject* reuse = nullptr;
  // The freed slot need not be the first one handed out, so up to four objects are created until
  // one lands on the old index. Without that match the check on the old handle would prove
  // nothing.
  for (int i = 0; i < 4 && (!reuse || reuse->id().index != old.index); ++i) reuse = &rt.createObject("r");
  ASSERT_EQ(reuse->id().index, old.index) << "the freed slot is handed out again";
  EXPECT_FALSE(ha) << "a new generation in the same slot is not the old object";
  EXPECT_EQ(engine::Handle<SceneObject>().get(), nullptr);
}

// Destroys, deactivates or spawns others from inside Update.
class Meddler : public engine::Component {
  SR_COMPONENT(Meddler)
 public:
  engine::Handle<SceneObject> victim;
  bool spawn = false;
  void Update() override {
    journal().push_back("meddler.Update");
    if (victim) victim->setActive(false);
    if (spawn) {
      spawn = false;
      engine::context().runtime().createObject("late").addComponent<Probe>("late");
    }
  }
  static void reflect(engine::TypeBuilder<Meddler>&) {}
};

TEST_F(Lifecycle, IterationSkipsWhatIsSwitchedOffAndDefersWhatIsAdded) {
  // Created before the victim, so its Update runs first and can switch `v` off before the pass
  // gets there.
  SceneObject& m = rt.createObject("m");
  auto& meddler = m.addComponent<Meddler>();
  SceneObject& v = rt.createObject("v");
  v.addComponent<Probe>("v");
  test::run(rt, 1);
  journal().clear();
  meddler.victim = &v;
  meddler.spawn = true;
  test::run(rt, 1);
  EXPECT_EQ(journal(), (Lines{"meddler.Update", "v.OnDisable", "late.Awake", "late.OnEnable"}))
      << "the victim switched off mid-pass is skipped; the new one waits for the next frame";
  journal().clear();
  test::run(rt, 1);
  // Start runs before any Update of the frame, so the newcomer's comes first even though its
  // Update comes after the meddler's.
  EXPECT_EQ(journal(), (Lines{"late.Start", "meddler.Update", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringIterationStillFinishesTheFrame) {
  SceneObject& a = rt.createObject("a");
  a.addComponent<Probe>("a");
  SceneObject& b = rt.createObject("b");
  b.addComponent<Probe>("b");
  test::run(rt, 1);
  journal().clear();
  rt.destroy(b);  // as if a's Update had asked for it
  test::run(rt, 1);
  // A phase goes through all objects before the next begins, and `b` keeps its place in both until
  // the frame ends.
  EXPECT_EQ(journal(), (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(Lifecycle, FindByNameAndTagSeesOnlyActiveObjects) {
  SceneObject& hidden = rt.createObject("Truck");
  hidden.setTag("PlayerCar");
  hidden.setActive(false);
  SceneObject& parent = rt.createObject("Level2");
  SceneObject& shown = rt.createObject("Truck", &parent);
  shown.setTag("PlayerCar");
  EXPECT_EQ(rt.find("Truck"), &shown);
  EXPECT_EQ(rt.findWithTag("PlayerCar"), &shown);
  EXPECT_EQ(rt.findAllWithTag("PlayerCar").size(), 1u);
  // The shown truck's own switch stays on; its parent alone hides it from searches by name and
  // tag.
  parent.setActive(false);
  EXPECT_EQ(rt.find("Truck"), nullptr);
  EXPECT_EQ(rt.findWithTag("PlayerCar"), nullptr);
  // Paths start at the scene root, so "Truck" can only mean the hidden one; the other needs its
  // parent's name in front.
  EXPECT_EQ(rt.findPath("Truck"), &hidden) << "a path finds inactive objects too";
  EXPECT_EQ(rt.findPath("Level2/Truck"), &shown);
  EXPECT_EQ(rt.pathOf(shown), "Level2/Truck");
}

TEST_F(Lifecycle, StagedObjectsWakeTogetherWhenSpawned) {
  SceneObject& root = rt.createObject("prefab", nullptr, true);
  root.addComponent<Probe>("root");
  SceneObject& leaf = rt.createObject("leaf", &root);
  leaf.addComponent<Probe>("leaf");
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(rt.find("leaf"), nullptr);
  rt.spawn(root);
  // Parents come before children, and each object gets Awake and OnEnable together: the root is
  // already enabled when the leaf wakes.
  EXPECT_EQ(journal(), (Lines{"root.Awake", "root.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
  EXPECT_EQ(rt.find("leaf"), &leaf);
}

TEST_F(Lifecycle, ReplacingTheSceneKeepsPersistentObjects) {
  SceneObject& keep = rt.createObject("Ads");
  rt.dontDestroyOnLoad(keep);
  engine::Handle<SceneObject> old(&rt.createObject("old"));
  // Staged, so the new scene's object sleeps until replaceScene() brings it in.
  SceneObject& next = rt.createObject("new", nullptr, true);
  rt.replaceScene({&next}, 1);
  // No frame is run in between: the old scene is gone when replaceScene() returns.
  EXPECT_FALSE(old);
  EXPECT_EQ(rt.find("Ads"), &keep);
  EXPECT_EQ(rt.find("new"), &next);
  EXPECT_EQ(rt.sceneIndex(), 1);
}

}  // namespace

namespace {

// Moves its own object to the scene root when switched off, as a camera leaving a mount does.
class Leaver : public engine::Component {
  SR_COMPONENT(Leaver)
 public:
  // Changes the hierarchy while the runtime is in the middle of taking it apart, so a walk over
  // the dying parent's children alone would miss this object.
  void OnDisable() override { gameObject().setParent(nullptr); }
  static void reflect(engine::TypeBuilder<Leaver>&) {}
};

TEST(Destroy, WhatAHookMovesOutOfADyingTreeGoesToo) {
  engine::Handle<SceneObject> child;
  {
    engine::Context ctx;
    engine::Runtime& rt = ctx.runtime();
    SceneObject& parent = rt.createObject("truck");
    SceneObject& mount = rt.createObject("mount", &parent);
    mount.addComponent<Leaver>();
    child = &mount;
    rt.destroy(parent);
    rt.frame(0.f);
    EXPECT_FALSE(child) << "moved to the root on its way out, and destroyed all the same";
    SceneObject& again = rt.createObject("truck");
    rt.createObject("mount", &again).addComponent<Leaver>();
  }  // the runtime's own teardown must end too
  EXPECT_EQ(engine::EntityTable::liveCount(), 0u);
}

}  // namespace
