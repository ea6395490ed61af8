/*
 * Checks that validation loads scenes by build index, runs the expectations their components state
 * and returns the problems as lines. The fixture holds no runtime: validation must provide one for
 * components to search and leave none behind.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/SceneValidation.h"

using namespace engine;
using namespace scenetest;
using Lines = std::vector<std::string>;

namespace {

class Validation : public ::testing::Test {
 protected:
  void SetUp() override { registerTestTypes(); }
  ContentDir content;
};

TEST_F(Validation, EachUnmetExpectationComesWithItsObjectPath) {
  content.write("scenes/menu.json", R"({"objects": [
    {"name": "Menu", "components": [{"type": "Expecting", "points": ["Menu", "Menu"], "needs": "Menu"}]}]})");
  // Checker has one point of the two it needs, and its Game_Manager exists but is inactive, which
  // makes two problems. Level2 has two points and needs nothing, so it adds none.
  content.write("scenes/level.json", R"({"objects": [
    {"name": "Levels", "children": [
      {"name": "Level1", "active": false, "children": [
        {"name": "Checker", "components": [{"type": "Expecting", "points": ["Levels"], "needs": "Game_Manager"}]}]},
      {"name": "Level2", "components": [{"type": "Expecting", "points": ["Level1", "Levels"]}]}]},
    {"name": "Game_Manager", "active": false}]})");
  content.buildList({"scenes/menu.json", "scenes/level.json"});

  EXPECT_TRUE(validateScene(0).empty());
  EXPECT_EQ(validateScene(1).lines(),
            (Lines{"Levels/Level1/Checker: expects at least 2 points, has 1",
                   "Levels/Level1/Checker: expects an active object named 'Game_Manager'"}))
      << "inactive objects are checked too, and the scene is there to be searched";
  // Scene 0 has no problems, so the whole build reports just scene 1's lines.
  EXPECT_EQ(validateBuild().lines(), validateScene(1).lines());
  EXPECT_FALSE(Runtime::exists());
}

TEST_F(Validation, LoadErrorsAreProblemsToo) {
  content.write("scenes/menu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Expecting", "points": 3}]}]})");
  content.buildList({"scenes/menu.json", "scenes/none.json"});
  // Both scenes fail to load and both are reported, so the first failure does not end the run.
  const Lines lines = validateBuild().lines();
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(lines[0].rfind("build index 0: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("/objects/0/components/0/points"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("build index 1: ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("none.json"), std::string::npos) << lines[1];
  EXPECT_EQ(validateScene(5).lines().size(), 1u);

  // A build list that cannot be parsed yields one problem in place of any per scene.
  content.write("build.json", "{");
  ASSERT_EQ(validateBuild().lines().size(), 1u);
  EXPECT_EQ(validateBuild().lines()[0].rfind("build list: ", 0), 0u);
}

}  // namespace
