#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneValidation.h"

using namespace engine;
using namespace scenetest;
using Lines = std::vector<std::string>;

namespace {

// Fields a scene must set, one of each kind, and one it may leave out.
class Wired : public Component {
  SR_COMPONENT(Wired)
 public:
  Handle<SceneObject> target;
  std::shared_ptr<AudioClip> clip;
  std::string label;
  std::vector<Handle<SceneObject>> stops;
  Handle<SceneObject> spare;

  static void reflect(TypeBuilder<Wired>& t) {
    SR_FIELD(t, target, required);
    SR_FIELD(t, clip, required("the warning clip"));
    SR_FIELD(t, label, required);
    SR_FIELD(t, stops, required);
    SR_FIELD(t, spare);
  }
};

class Validation : public ::testing::Test {
 protected:
  void SetUp() override { registerTestTypes(); }
  ContentDir content;
};

TEST_F(Validation, EachUnmetExpectationComesWithItsObjectPath) {
  content.write("scenes/menu.json", R"({"objects": [
    {"name": "Menu", "components": [{"type": "Expecting", "points": ["Menu", "Menu"], "needs": "Menu"}]}]})");
  content.write("scenes/level.json", R"({"objects": [
    {"name": "Levels", "children": [
      {"name": "Level1", "active": false, "children": [
        {"name": "Checker", "components": [{"type": "Expecting", "points": ["Levels"], "needs": "Game_Manager"}]}]},
      {"name": "Level2", "components": [{"type": "Expecting", "points": ["Level1", "Levels"]}]}]},
    {"name": "Game_Manager", "active": false}]})");
  content.buildList({"scenes/menu.json", "scenes/level.json"});

  EXPECT_TRUE(validateScene(content.root(), 0).empty());
  EXPECT_EQ(validateScene(content.root(), 1).lines(),
            (Lines{"Levels/Level1/Checker: expects at least 2 points, has 1",
                   "Levels/Level1/Checker: expects an active object named 'Game_Manager'"}))
      << "inactive objects are checked too, and the scene is there to be searched";
  EXPECT_EQ(validateBuild(content.root()).lines(), validateScene(content.root(), 1).lines());
  EXPECT_FALSE(engine::hasContext());
}

TEST_F(Validation, LoadErrorsAreProblemsToo) {
  content.write("scenes/menu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Expecting", "points": 3}]}]})");
  content.buildList({"scenes/menu.json", "scenes/none.json"});
  const Lines lines = validateBuild(content.root()).lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("build index 0: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("/objects/0/components/0/points"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("build index 1: ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("none.json"), std::string::npos) << lines[1];
  EXPECT_EQ(validateScene(content.root(), 5).lines().size(), 1u);

  content.write("build.json", "{");
  ASSERT_EQ(validateBuild(content.root()).lines().size(), 1u);
  EXPECT_EQ(validateBuild(content.root()).lines()[0].rfind("build list: ", 0), 0u);
}

TEST_F(Validation, NamesEachRequiredFieldLeftUnset) {
  TypeRegistry::add<Wired>();
  content.copyFrom(SR_SOURCE_DIR "/tests/driver/content", {"audio/click.wav"});
  const std::string whole = R"("target": "Post", "clip": "audio/click.wav", "label": "gate", "stops": ["Post"])";
  const struct {
    const char* what;
    std::string fields;
    Lines expected;
  } cases[] = {
      {"all set", whole, {}},
      {"a null reference", R"("target": null, "clip": "audio/click.wav", "label": "gate")", {"Posts/Gate: Wired.target is not set"}},
      {"no clip", R"("target": "Post", "label": "gate")", {"Posts/Gate: Wired.clip (the warning clip) is not set"}},
      {"an empty string", R"("target": "Post", "clip": "audio/click.wav", "label": "")", {"Posts/Gate: Wired.label is not set"}},
      {"a null entry of a list", R"("target": "Post", "clip": "audio/click.wav", "label": "gate", "stops": ["Post", null])",
       {"Posts/Gate: Wired.stops[1] is not set"}},
      {"nothing set", "", {"Posts/Gate: Wired.target is not set", "Posts/Gate: Wired.clip (the warning clip) is not set",
                           "Posts/Gate: Wired.label is not set"}},
  };
  for (const auto& c : cases) {
    content.write("scenes/gate.json", R"({"objects": [{"name": "Post"}, {"name": "Posts", "children": [
      {"name": "Gate", "active": false, "components": [{"type": "Wired")" + (c.fields.empty() ? "" : ", " + c.fields) + "}]}]}]}");
    content.buildList({"scenes/gate.json"});
    EXPECT_EQ(validateScene(content.root(), 0).lines(), c.expected) << c.what;
  }
}

}  // namespace
