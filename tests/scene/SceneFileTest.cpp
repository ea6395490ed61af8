/*
 * Loads scenes, templates and build lists written as JSON into a temporary content folder, then
 * checks the live objects or the error that comes out. The fixture writes the files, buildList
 * fixes the order of the scenes, and loadNow takes an index into that order. Good loads are judged
 * through the runtime and the Marker component, failed ones by parts of the error text and by the
 * previous scene still running. The journal that Marker's hooks fill is shared by the whole
 * process, so tests clear it just before the step whose hooks they compare.
 */
#include <gtest/gtest.h>

#include <map>

#include "SceneFixture.h"
#include "engine/core/Handle.h"
#include "engine/scene/BuildList.h"

using namespace engine;
using namespace scenetest;

namespace {

// Forward references, a reference into a template instance and out of it, lists, records.
const char* kGoodScene = R"({"objects": [
  {"name": "World", "tag": "Terrain", "position": [1, 2, 3], "rotation": [10, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "Marker", "label": "world", "count": 4, "speed": 2.5, "flag": true,
                   "offset": [0.5, 0, -1], "list": [1, 2, 3], "orbit": {"distance": 4},
                   "target": "Truck/Cab", "partner": "Truck", "points": ["Points/A", "B", null],
                   "note": "notes/hello.txt", "spawn": "templates/crate.json"}],
   "children": [{"name": "Hidden", "active": false, "children": [{"name": "Deep"}]},
                {"name": "Second"}, {"name": "Third"}]},
  {"name": "Truck", "tag": "PlayerCar", "components": [{"type": "Marker", "label": "truck", "enabled": false}],
   "children": [{"name": "Cab", "tag": "Player"}]},
  {"name": "Points", "children": [{"name": "A"}, {"name": "B"}]},
  {"name": "Crate1", "template": "templates/crate.json", "position": [5, 0, 0],
   "overrides": {"Marker": {"count": 9, "partner": "Truck"}}}
]})";

// One path, Crate/Lid, lies inside the template and another, Points/B, does not, so an instance
// needs both ways of reading a path. The count of 1 has to differ from the 9 in the scene's
// override, or the override check would prove nothing.
const char* kCrate = R"({"name": "Crate", "tag": "Assests",
  "components": [{"type": "Marker", "label": "crate", "count": 1, "target": "Crate/Lid", "points": ["Points/B"]}],
  "children": [{"name": "Lid", "position": [0, 1, 0]}]})";

// Gives each test the same content files but no build.json, which the test writes itself because
// an index passed to loadNow means nothing without it. keep.json serves as the live scene that a
// second load must either replace or leave alone.
class SceneFiles : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    content.write("templates/crate.json", kCrate);
    content.write("notes/hello.txt", "hello");
    content.write("scenes/keep.json", R"({"objects": [{"name": "Keeper", "components": [{"type": "Marker", "label": "keeper"}]}]})");
    content.write("scenes/good.json", kGoodScene);
  }
  // Paths run from a root object down, with slashes between names. Inactive objects must be found
  // too, since the checks on World/Hidden and its child go through here.
  SceneObject& at(const char* path) {
    SceneObject* o = rt.findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
};

// Keeps order and duplicates, so comparing the result checks sibling order and count as well as
// names.
std::vector<std::string> names(const std::vector<SceneObject*>& objects) {
  std::vector<std::string> out;
  for (SceneObject* o : objects) out.push_back(o->name());
  return out;
}

// Allows 1e-4 per axis, so a rotation given in degrees, such as {10, 90, 0}, need not come back
// bit for bit.
void expectNear(vec3 a, vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneFiles, AGoodSceneComesInAsWritten) {
  content.buildList({"scenes/good.json"});
  std::string error;
  ASSERT_TRUE(scenes.loadNow(0, &error)) << error;
  EXPECT_EQ(rt.sceneIndex(), 0);

  EXPECT_EQ(names(rt.roots()), (std::vector<std::string>{"World", "Truck", "Points", "Crate1"}));
  SceneObject& world = at("World");
  EXPECT_EQ(names(world.children()), (std::vector<std::string>{"Hidden", "Second", "Third"}));
  EXPECT_EQ(world.tag(), "Terrain");
  EXPECT_EQ(at("Truck").tag(), "PlayerCar");
  EXPECT_EQ(at("Truck/Cab").tag(), "Player");
  EXPECT_EQ(at("Points").tag(), "Untagged");
  expectNear(world.localPosition(), {1, 2, 3});
  expectNear(world.localEulerAngles(), {10, 90, 0});
  expectNear(world.localScale(), {2, 2, 2});
  EXPECT_FALSE(at("World/Hidden").activeSelf());
  // Deep gives no "active" key, so its own flag stays true; the false on its parent Hidden is what
  // turns it off in the hierarchy.
  EXPECT_TRUE(at("World/Hidden/Deep").activeSelf());
  EXPECT_FALSE(at("World/Hidden/Deep").activeInHierarchy());
  EXPECT_TRUE(at("World/Second").activeInHierarchy());

  auto& m = *world.getComponent<Marker>();
  EXPECT_EQ(m.label, "world");
  EXPECT_EQ(m.count, 4);
  EXPECT_FLOAT_EQ(m.speed, 2.5f);
  EXPECT_TRUE(m.flag);
  expectNear(m.offset, {0.5f, 0, -1});
  EXPECT_EQ(m.list, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(m.orbit.distance, 4);
  // The scene's orbit record gives only distance, so offset must keep the {0, 1, 0} that Orbit
  // starts with.
  expectNear(m.orbit.offset, {0, 1, 0});
  // Truck stands after World in the file, so this handle can only be filled once the later objects
  // exist.
  EXPECT_EQ(m.target.get(), &at("Truck/Cab")) << "a reference may point forward";
  // The path names an object but the handle is to a Marker, so it resolves to the Marker on that
  // object, even a disabled one as here.
  EXPECT_EQ(m.partner.get(), at("Truck").getComponent<Marker>());
  ASSERT_EQ(m.points.size(), 3u);
  EXPECT_EQ(m.points[0].get(), &at("Points/A"));
  EXPECT_EQ(m.points[1].get(), &at("Points/B")) << "a single name finds the first object of that name";
  EXPECT_FALSE(m.points[2]);
  ASSERT_TRUE(m.note);
  EXPECT_EQ(m.note->text, "hello");
  ASSERT_TRUE(m.spawn);
  EXPECT_EQ(m.spawn->path, "templates/crate.json");
  // "enabled" is written among the Marker's fields, yet Marker::reflect does not list it: it sets
  // the component's own switch.
  EXPECT_FALSE(at("Truck").getComponent<Marker>()->enabled());

  // The driver reads the same fields back as paths.
  const TypeInfo& type = m.type();
  // Reading back turns a handle into the full path from its root. The entry written as plain "B"
  // therefore returns as "Points/B", and the empty handle keeps its place as null.
  EXPECT_EQ(type.field("target")->get(&m, rt.refs()), "Truck/Cab");
  EXPECT_EQ(type.field("points")->get(&m, rt.refs()), json({"Points/A", "Points/B", nullptr}));
}

// Values are laid over each other: count is 0 in the class, 1 in the template and 9 after the
// override, while label stays "crate" because the override does not name it.
TEST_F(SceneFiles, ATemplateInstanceReadsItsOwnPathsAndTakesOverrides) {
  content.buildList({"scenes/good.json"});
  ASSERT_TRUE(scenes.loadNow(0));
  SceneObject& crate = at("Crate1");
  EXPECT_EQ(crate.tag(), "Assests");
  expectNear(crate.localPosition(), {5, 0, 0});
  auto& m = *crate.getComponent<Marker>();
  EXPECT_EQ(m.label, "crate");
  EXPECT_EQ(m.count, 9) << "an override comes after the template's own value";
  // The template says "Crate/Lid", but the instance is called Crate1, so the first part of the
  // path has to stand for the instance. That lets several instances each point at their own Lid.
  EXPECT_EQ(m.target.get(), &at("Crate1/Lid")) << "the template's root name reads as the instance";
  EXPECT_EQ(m.partner.get(), at("Truck").getComponent<Marker>()) << "an override reads the scene's paths";
  ASSERT_EQ(m.points.size(), 1u);
  EXPECT_EQ(m.points[0].get(), &at("Points/B")) << "a path not in the template is read in the scene";
}

TEST_F(SceneFiles, NothingWakesUntilTheWholeSceneIsBuilt) {
  content.buildList({"scenes/keep.json", "scenes/good.json"});
  ASSERT_TRUE(scenes.loadNow(0));
  // One frame gets Keeper's Awake, OnEnable and Start over with, so the cleared journal holds only
  // what the second load causes.
  frames(1);
  journal().clear();
  ASSERT_TRUE(scenes.loadNow(1));
  // The old scene goes first; then every Awake of the new one, each seeing a finished scene.
  ASSERT_GE(journal().size(), 2u);
  EXPECT_EQ(journal()[0], "keeper.OnDisable");
  EXPECT_EQ(journal()[1], "keeper.OnDestroy");
  // The size check above makes begin() + 2 valid. The lines start with world, truck and crate
  // instead of the default label "m", which shows that fields, including those from a template,
  // are set before Awake runs.
  const std::vector<std::string> woke(journal().begin() + 2, journal().end());
  EXPECT_EQ(woke, (std::vector<std::string>{"world.Awake", "world.OnEnable", "truck.Awake", "crate.Awake",
                                            "crate.OnEnable"}))
      << "a disabled component wakes but is not enabled";
}

// A scene whose one root holds `depth` objects, each the only child of the one before.
const std::string& deepScene(int depth) {
  // A std::map leaves its elements in place when others are added, so the c_str() pointers kept in
  // the case list stay valid while further depths are made.
  static std::map<int, std::string> made;
  std::string& text = made[depth];
  if (text.empty()) {
    text = R"({"objects": [)";
    // For depth 2 this gives {"objects": [{"name": "N", "children": [{"name": "N"}]}]}: every
    // object but the outermost closes with "}]", since it also ends its parent's children list.
    for (int i = 0; i < depth; ++i) text += std::string(i ? R"(, "children": [)" : "") + R"({"name": "N")";
    for (int i = 0; i < depth; ++i) text += i + 1 < depth ? "}]" : "}";
    text += "]}";
  }
  return text;
}

struct BadCase {
  const char* what;
  // Borrowed, so the text must outlive the case list; string literals and deepScene's stored
  // strings do.
  const char* scene;            // scenes/bad.json
  std::vector<const char*> in;  // every one in the error
};

// All cases run against one live scene, so anything a failed load left behind would show. A fault
// in the scene gives a path from the top of bad.json; a fault in a template's own content names
// the template file, with a path inside that file.
TEST_F(SceneFiles, ABadFileFailsWithItsFileAndJsonPathAndLeavesTheLiveScene) {
  // loop_a holds loop_b as a child and the root of loop_b is loop_a again, so building either
  // would never end. The scene mentions only loop_a, but the error must name both files.
  content.write("templates/loop_a.json", R"({"name": "A", "children": [{"template": "templates/loop_b.json"}]})");
  content.write("templates/loop_b.json", R"({"template": "templates/loop_a.json"})");
  content.write("templates/plain.json", R"({"name": "P"})");
  // 1e400 is past the largest double, about 1.8e308, so parsing itself refuses it and the error
  // says "not JSON" instead of giving a path to the value.
  content.write("templates/huge.json", R"({"name": "H", "position": [1e400, 0, 0]})");
  content.write("templates/broken.json", R"({"name": "X", "components": [{"type": "Marker", "count": "many"}]})");
  // The number cases test each type's limit. 1e308 fits a double, so it gets through parsing and
  // is refused at the int field, with its path. 4294967395 is 2^32 + 99: cut to 32 bits it would
  // become a believable 99, so the range has to be checked before converting. -1e39 is past
  // float's limit of about 3.4e38, and 3e9 past int's 2147483647; the "[1]" in that error is the
  // zero-based list entry.
  const std::vector<BadCase> cases = {
      {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/type", "unknown component type 'Nope'"}},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "nope": 1}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/nope", "no field 'nope'"}},
      {"a string for a number", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "count": "seven"}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/count", "expected a number, got string"}},
      {"a number for a string", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "label": 5}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/label", "string"}},
      {"a bad list entry", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Marker", "list": [1, "x"]}]}]}]})",
       {"scenes/bad.json", "/objects/0/children/0/components/0/list"}},
      {"a bad record field", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "orbit": {"far": 1}}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/orbit", "no field 'far'"}},
      {"a reference to no object", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Marker", "target": "A/Nowhere"}]}]})",
       {"scenes/bad.json", "/objects/1/components/0/target", "no object at path 'A/Nowhere'"}},
      {"a reference to an object without the component", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "partner": "B"}]}, {"name": "B"}]})",
       {"scenes/bad.json", "/objects/0/components/0/partner", "has no Marker"}},
      {"a missing asset", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "note": "notes/missing.txt"}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/note", "missing.txt"}},
      {"a missing template asset", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "spawn": "templates/gone.json"}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/spawn", "gone.json", "cannot be read"}},
      {"an asset outside the content folder", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "note": "../x.txt"}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/note", "not a path inside the content folder"}},
      {"not JSON", "{nope", {"scenes/bad.json", "not JSON", "line 1"}},
      {"truncated", R"({"objects": [{"name": "A", "children": [)", {"scenes/bad.json", "not JSON", "unexpected end of input"}},
      {"empty", "", {"scenes/bad.json", "not JSON"}},
      {"objects not a list", R"({"objects": {"name": "A"}})", {"scenes/bad.json", "/objects", "expected a list, got object"}},
      {"no objects", R"({"things": []})", {"scenes/bad.json", "/things", "unknown key"}},
      {"a scene that is a list", R"([1, 2])", {"scenes/bad.json", "expected {\"objects\""}},
      {"an object that is a number", R"({"objects": [{"name": "A", "children": [3]}]})",
       {"scenes/bad.json", "/objects/0/children/0", "expected an object, got number"}},
      {"no name", R"({"objects": [{"tag": "x"}]})", {"scenes/bad.json", "/objects/0", "needs a \"name\""}},
      {"a misspelt key", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", {"scenes/bad.json", "/objects/0/postion", "unknown key"}},
      {"a short position", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
       {"scenes/bad.json", "/objects/0/position", "3 numbers"}},
      {"a word in a rotation", R"({"objects": [{"name": "A", "rotation": [1, "up", 0]}]})",
       {"scenes/bad.json", "/objects/0/rotation/1", "expected a number"}},
      {"active as a word", R"({"objects": [{"name": "A", "active": "no"}]})", {"scenes/bad.json", "/objects/0/active"}},
      {"a component without a type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
       {"scenes/bad.json", "/objects/0/components/0", "needs a \"type\""}},
      {"a template cycle", R"({"objects": [{"name": "A"}, {"template": "templates/loop_a.json"}]})",
       {"scenes/bad.json", "/objects/1/template", "loop_a.json", "loop_b.json", "template cycle"}},
      {"a missing template", R"({"objects": [{"template": "templates/none.json"}]})",
       {"scenes/bad.json", "/objects/0/template", "none.json", "cannot be read"}},
      {"a bad value inside a template", R"({"objects": [{"template": "templates/broken.json"}]})",
       {"templates/broken.json", "/components/0/count", "expected a number"}},
      {"an override of a component the template lacks", R"({"objects": [{"template": "templates/plain.json", "overrides": {"Marker": {}}}]})",
       {"scenes/bad.json", "/objects/0/overrides/Marker", "has no Marker"}},
      {"a template instance with children", R"({"objects": [{"template": "templates/crate.json", "children": []}]})",
       {"scenes/bad.json", "/objects/0/children", "template instance"}},
      {"a number past double's range", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "speed": 1e400}]}]})",
       {"scenes/bad.json", "not JSON", "1e400"}},
      {"a number past double's range in a template", R"({"objects": [{"template": "templates/huge.json"}]})",
       {"templates/huge.json", "not JSON", "1e400"}},
      {"an int field past int's range", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "count": 4294967395}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/count", "out of range"}},
      {"an int field given 1e308", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "count": 1e308}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/count", "out of range"}},
      {"a float field past float's range", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "speed": -1e39}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/speed", "out of range"}},
      {"a list entry past int's range", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "list": [1, 3e9]}]}]})",
       {"scenes/bad.json", "/objects/0/components/0/list", "[1]", "out of range"}},
      {"a position past float's range", R"({"objects": [{"name": "A", "position": [0, 1e300, 0]}]})",
       {"scenes/bad.json", "/objects/0/position"}},
      {"objects nested 257 deep", deepScene(257).c_str(), {"scenes/bad.json", "/children/0", "nest at most 256 deep"}},
      {"objects nested 10000 deep", deepScene(10000).c_str(), {"scenes/bad.json", "nested deeper than"}},
  };
  content.buildList({"scenes/keep.json", "scenes/bad.json"});
  ASSERT_TRUE(scenes.loadNow(0));
  // Keeper's Start must be over before the loop, or the first case would find keeper.Start next to
  // keeper.Update.
  frames(1);
  log::setQuietBelow(log::Level::Error);
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    content.write("scenes/bad.json", c.scene);
    // Drops loaded assets so that no case is served by what an earlier one read. The entity count
    // is taken afterwards, so it compares the load alone.
    Assets::clear();
    const std::size_t entities = EntityTable::liveCount();
    journal().clear();
    std::string error;
    EXPECT_FALSE(scenes.loadNow(1, &error));
    for (const char* part : c.in) EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' not in: " << error;
    EXPECT_EQ(EntityTable::liveCount(), entities) << "every staged object is discarded";
    EXPECT_EQ(rt.sceneIndex(), 0);
    ASSERT_NE(rt.find("Keeper"), nullptr) << "the live scene stays";
    EXPECT_TRUE(journal().empty()) << "nothing of the bad scene woke, nothing of the live one slept";
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"keeper.Update"})) << "and keeps running";
  }
  log::setQuietBelow(log::Level::Debug);
}

TEST_F(SceneFiles, ABuildIndexOutOfRangeOrAMissingSceneFileIsAnError) {
  content.buildList({"scenes/keep.json", "scenes/absent.json"});
  ASSERT_TRUE(scenes.loadNow(0));
  struct Case {
    int index;
    std::vector<const char*> in;
  };
  // With two scenes listed, 2 is the first index past the end, -1 lies before the start, and 1 is
  // a valid index whose file was never written.
  for (const Case& c : {Case{2, {"build index 2", "out of range", "2 scene(s)"}}, Case{-1, {"build index -1"}},
                        Case{1, {"scenes/absent.json", "cannot be read"}}}) {
    std::string error;
    EXPECT_FALSE(scenes.loadNow(c.index, &error));
    for (const char* part : c.in) EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_EQ(rt.sceneIndex(), 0);
    EXPECT_NE(rt.find("Keeper"), nullptr);
  }
}

TEST_F(SceneFiles, ABadBuildListIsAnErrorNamingIt) {
  // A string in place of the list, a number as an entry, text that is not JSON, and a list at the
  // top where an object belongs.
  for (const char* list : {R"({"scenes": "scenes/keep.json"})", R"({"scenes": [3]})", "nope", R"([])"}) {
    content.write("build.json", list);
    std::string error;
    EXPECT_FALSE(scenes.loadNow(0, &error)) << list;
    EXPECT_NE(error.find("build.json"), std::string::npos) << error;
  }
}

TEST_F(SceneFiles, ASceneMayNameTheObjectsThatSurviveLoadsButNotTheOldScene) {
  // Made by hand and kept across loads, so the reference stays good through the three loads that
  // succeed and can be compared with what the scene's handle found.
  SceneObject& ads = rt.createObject("Ads");
  rt.dontDestroyOnLoad(ads);
  content.write("scenes/refs.json", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "target": "Ads"}]}]})");
  content.write("scenes/old.json", R"({"objects": [{"name": "A", "components": [{"type": "Marker", "target": "Keeper"}]}]})");
  content.buildList({"scenes/keep.json", "scenes/refs.json", "scenes/old.json"});
  ASSERT_TRUE(scenes.loadNow(0));
  ASSERT_TRUE(scenes.loadNow(1));
  EXPECT_EQ(rt.find("A")->getComponent<Marker>()->target.get(), &ads);
  // Makes Keeper live again, so the next failure is not due to its absence: the outgoing scene's
  // objects must stay out of the search, because the swap would destroy them and leave the
  // reference empty.
  ASSERT_TRUE(scenes.loadNow(0));
  std::string error;
  EXPECT_FALSE(scenes.loadNow(2, &error));
  EXPECT_NE(error.find("no object at path 'Keeper'"), std::string::npos) << error;
}

}  // namespace
