/*
 * Exercises the two ways to make objects at run time: instantiate builds them from a JSON
 * template, clone copies a live subtree. The spawner component makes them in the middle of a
 * frame, and the shared journal records the lifecycle calls, so the tests can compare the exact
 * order. The other checks look at where references point afterwards: inside the copied subtree
 * they must lead to the copy, outside it to the same live object. Tests clear the journal before
 * the frame they judge.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/Instantiate.h"

using namespace engine;
using namespace scenetest;
using Lines = std::vector<std::string>;

namespace {

// Makes copies from its Update, in the middle of a frame.
class Spawner : public Component {
  SR_COMPONENT(Spawner)
 public:
  std::shared_ptr<Template> crate;
  Handle<SceneObject> original;
  int copies = 1;
  std::vector<Handle<SceneObject>> made;
  // Counts copies down to zero within one frame, so later frames make nothing until a test sets it
  // again. The size of made serves as x before the new handle is added: two crates land at x = 0
  // and x = 1.
  void Update() override {
    for (; copies > 0; --copies) {
      journal().push_back("spawner.Update");
      if (crate) made.emplace_back(&instantiate(*crate, {float(made.size()), 0, 0}, quat(1, 0, 0, 0)));
      if (original) made.emplace_back(&clone(*original, {0, 0, 5}, eulerToQuat({0, 90, 0})));
      journal().push_back("spawner.made");
    }
  }
  static void reflect(TypeBuilder<Spawner>& t) {
    t.field("crate", &Spawner::crate).field("original", &Spawner::original).field("copies", &Spawner::copies);
  }
};

class Copies : public SceneTest {
 protected:
  // The base fixture is set up first, then the spawner type is added and the template written, so
  // every test can load it.
  void SetUp() override {
    SceneTest::SetUp();
    TypeRegistry::add<Spawner>();
    // "Crate/Lid" and plain "Lid" both have to reach the lid, with or without the root's name in
    // front. "Truck" is not in the template and can only be found in the live scene.
    content.write("templates/crate.json", R"({"name": "Crate", "tag": "Assests", "scale": [2, 2, 2],
      "components": [{"type": "Marker", "label": "crate", "target": "Crate/Lid", "partner": "Truck",
                      "points": ["Lid", "Crate"]}],
      "children": [{"name": "Lid", "position": [0, 1, 0], "components": [{"type": "Marker", "label": "lid"}]},
                   {"name": "Latch", "active": false}]})");
  }
  SceneObject& truck() {
    SceneObject& o = rt.createObject("Truck");
    o.addComponent<Marker>().label = "truck";
    return o;
  }
};

TEST_F(Copies, AnInstanceFromUpdateWakesAtOnceAndRunsFromTheNextFrame) {
  // The truck has to exist before the first instance is made, or the crate's partner would have
  // nothing to resolve to.
  SceneObject& t = truck();
  auto& spawner = rt.createObject("Spawner").addComponent<Spawner>();
  spawner.crate = Assets::load<Template>("templates/crate.json");
  spawner.copies = 2;
  journal().clear();
  frames(1);
  // Each copy's Awake and OnEnable fall between "spawner.Update" and "spawner.made", so they run
  // inside instantiate. The second copy begins after the first is complete, and no Start of a
  // crate appears in this frame.
  EXPECT_EQ(journal(), (Lines{"truck.Start", "truck.Update", "spawner.Update",
                              "crate.Awake", "crate.OnEnable", "lid.Awake", "lid.OnEnable", "spawner.made",
                              "spawner.Update", "crate.Awake", "crate.OnEnable", "lid.Awake", "lid.OnEnable",
                              "spawner.made"}));
  journal().clear();
  frames(1);
  // Both copies start before any Update of the frame runs, parents ahead of their children.
  EXPECT_EQ(journal(), (Lines{"crate.Start", "lid.Start", "crate.Start", "lid.Start", "truck.Update", "crate.Update",
                              "lid.Update", "crate.Update", "lid.Update"}));

  ASSERT_EQ(spawner.made.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SceneObject& crate = *spawner.made[i];
    EXPECT_EQ(crate.name(), "Crate");
    EXPECT_EQ(crate.tag(), "Assests");
    EXPECT_EQ(crate.position(), vec3(float(i), 0, 0));
    EXPECT_EQ(crate.localScale(), vec3(2));
    auto& m = *crate.getComponent<Marker>();
    EXPECT_EQ(m.target.get(), crate.findChild("Lid")) << "each instance names its own lid";
    EXPECT_EQ(m.partner.get(), t.getComponent<Marker>()) << "a path outside the template is read in the live scene";
    ASSERT_EQ(m.points.size(), 2u);
    EXPECT_EQ(m.points[0].get(), crate.findChild("Lid"));
    EXPECT_EQ(m.points[1].get(), &crate);
    EXPECT_FALSE(crate.findChild("Latch")->activeSelf());
  }
}

TEST_F(Copies, AnInstanceUnderAParentTakesAWorldPlace) {
  SceneObject& holder = rt.createObject("Holder");
  holder.setLocalPosition({10, 0, 0});
  truck();
  const auto crate = Assets::load<Template>("templates/crate.json");
  // The place given is in world space: under a holder at x = 10, world x = 1 means a local x of
  // -9. Had it been taken as local, the crate would stand at x = 11.
  SceneObject& o = instantiate(*crate, {1, 2, 3}, eulerToQuat({0, 90, 0}), &holder);
  EXPECT_EQ(o.parent(), &holder);
  EXPECT_NEAR(glm::distance(o.position(), vec3(1, 2, 3)), 0.f, 1e-4f);
  EXPECT_NEAR(o.eulerAngles().y, 90.f, 1e-3f);
  EXPECT_TRUE(o.activeInHierarchy());
  // The last entry is an OnEnable, so the object is awake when instantiate returns, without a
  // frame having run.
  EXPECT_EQ(journal().back(), "lid.OnEnable");
}

TEST_F(Copies, ABadTemplateValueIsLoggedAndKeepsItsDefault) {
  // The count has the wrong type and the partner names nobody. The valid speed comes after both,
  // so reading it shows that one bad value does not stop the rest.
  content.write("templates/odd.json", R"({"name": "Odd", "components": [{"type": "Marker", "label": "odd", "count": "x", "partner": "Nobody", "speed": 3}]})");
  SceneObject& o = instantiate(*Assets::load<Template>("templates/odd.json"), {}, quat(1, 0, 0, 0));
  auto& m = *o.getComponent<Marker>();
  EXPECT_EQ(m.count, 0);
  EXPECT_FALSE(m.partner);
  EXPECT_FLOAT_EQ(m.speed, 3);
  EXPECT_TRUE(o.activeInHierarchy());
}

// The caller still gets a reference it can use, but only until the frame ends.
TEST_F(Copies, ATemplateOfAnUnknownTypeGivesAnInactiveObjectGoneAtFrameEnd) {
  content.write("templates/alien.json", R"({"name": "Alien", "components": [{"type": "Martian"}]})");
  // Taken before the call, so that equality after one frame proves nothing of the failed object is
  // left behind.
  const std::size_t before = EntityTable::liveCount();
  SceneObject& o = instantiate(*Assets::load<Template>("templates/alien.json"), {}, quat(1, 0, 0, 0));
  EXPECT_FALSE(o.activeInHierarchy());
  frames(1);
  EXPECT_EQ(EntityTable::liveCount(), before);
}

TEST_F(Copies, ACloneCopiesFieldsAndRemapsReferencesInsideItsSubtree) {
  SceneObject& t = truck();
  SceneObject& original = rt.createObject("Crate");
  original.setTag("Assests");
  original.setLocalScale(vec3(3));
  SceneObject& lid = rt.createObject("Lid", &original);
  lid.setLocalPosition({0, 1, 0});
  auto& lidMarker = lid.addComponent<Marker>();
  lidMarker.label = "lid";
  // A reference to itself: in the copy it must lead to the copied lid's own marker, not back to
  // this one.
  lidMarker.partner = Handle<Marker>(&lidMarker);
  SceneObject& latch = rt.createObject("Latch", &original);
  latch.setActive(false);
  auto& m = original.addComponent<Marker>();
  m.label = "crate";
  m.count = 7;
  m.list = {4, 5};
  m.orbit.distance = 2;
  m.target = Handle<SceneObject>(&lid);
  m.partner = Handle<Marker>(t.getComponent<Marker>());
  // Mixes a child, an outside object and the root itself, so remapping is checked element by
  // element and the order is kept.
  m.points = {Handle<SceneObject>(&latch), Handle<SceneObject>(&t), Handle<SceneObject>(&original)};
  // The disabled state is copied as well, so the copy of this marker gets its Awake but no
  // OnEnable or Update.
  m.setEnabled(false);
  auto& spawner = rt.createObject("Spawner").addComponent<Spawner>();
  spawner.original = Handle<SceneObject>(&original);
  // The first frame runs with nothing to copy, which gets the pending Start calls out of the way
  // before the journal is cleared.
  spawner.copies = 0;
  frames(1);
  journal().clear();
  spawner.copies = 1;
  frames(1);
  // Awake at once, from the middle of the frame; the disabled copy is not enabled.
  EXPECT_EQ(journal(), (Lines{"truck.Update", "lid.Update", "spawner.Update", "crate.Awake", "lid.Awake",
                              "lid.OnEnable", "spawner.made"}));

  ASSERT_EQ(spawner.made.size(), 1u);
  SceneObject& copy = *spawner.made[0];
  ASSERT_NE(&copy, &original);
  EXPECT_EQ(copy.name(), "Crate");
  EXPECT_EQ(copy.tag(), "Assests");
  EXPECT_EQ(copy.localScale(), vec3(3));
  EXPECT_NEAR(glm::distance(copy.position(), vec3(0, 0, 5)), 0.f, 1e-4f);
  ASSERT_EQ(copy.childCount(), 2u);
  SceneObject& copyLid = *copy.child(0);
  SceneObject& copyLatch = *copy.child(1);
  EXPECT_EQ(copyLid.localPosition(), vec3(0, 1, 0));
  EXPECT_FALSE(copyLatch.activeSelf());

  auto& cm = *copy.getComponent<Marker>();
  EXPECT_FALSE(cm.enabled());
  EXPECT_EQ(cm.count, 7);
  EXPECT_EQ(cm.list, (std::vector<int>{4, 5}));
  EXPECT_FLOAT_EQ(cm.orbit.distance, 2);
  EXPECT_EQ(cm.target.get(), &copyLid) << "inside the subtree: the copy";
  EXPECT_EQ(cm.partner.get(), t.getComponent<Marker>()) << "outside: the same object";
  ASSERT_EQ(cm.points.size(), 3u);
  EXPECT_EQ(cm.points[0].get(), &copyLatch);
  EXPECT_EQ(cm.points[1].get(), &t);
  EXPECT_EQ(cm.points[2].get(), &copy);
  EXPECT_EQ(copyLid.getComponent<Marker>()->partner.get(), copyLid.getComponent<Marker>());

  // Remapping must write to the copy alone; the original still points at its own lid and has
  // gained no children.
  EXPECT_EQ(m.target.get(), &lid) << "the original is untouched";
  EXPECT_EQ(original.childCount(), 2u);
}

// The copy becomes a child of the object being copied. If the children were read after it was
// attached, it would find itself among them. So the copy has one child, the branch, and the
// original two: branch and copy.
TEST_F(Copies, ACloneUnderItsOwnOriginalCopiesOnlyWhatWasThere) {
  SceneObject& original = rt.createObject("Tree");
  rt.createObject("Branch", &original);
  SceneObject& copy = clone(original, {}, quat(1, 0, 0, 0), &original);
  EXPECT_EQ(copy.parent(), &original);
  EXPECT_EQ(copy.childCount(), 1u);
  EXPECT_EQ(original.childCount(), 2u);
}

}  // namespace
