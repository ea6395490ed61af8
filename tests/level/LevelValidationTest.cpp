// The validator's proof of the levels: every level of the game passes it on the navmesh it
// bakes, and a level broken the ways a careless edit breaks one fails it, naming the piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "../support/ScenePlay.h"
#include "app/GameHost.h"
#include "app/LevelChecks.h"
#include "engine/core/Context.h"
#include "engine/nav/Navigation.h"
#include "game/level/SceneLoading.h"
#include "tools/driver/Driver.h"

namespace test {
namespace {

using engine::SceneObject;

bool mentions(const engine::Problems& problems, const std::string& path, const std::string& what) {
  return std::any_of(problems.lines().begin(), problems.lines().end(), [&](const std::string& l) {
    return l.rfind(path, 0) == 0 && l.find(what) != std::string::npos;
  });
}

class LevelValidation : public ScenePlay {};  // the game's own content

TEST_F(LevelValidation, EveryLevelPassesAndABrokenOneFailsAtItsPiece) {
  app::GameHost& host = *host_;
  tools::Driver& driver = *driver_;
  driver.handle(R"({"cmd":"prefs.set","key":"Level","int":1})");
  ASSERT_EQ(driver.handle(R"({"cmd":"load","scene":1})")["ok"], true);
  engine::Runtime& rt = host.runtime();
  engine::Navigation& nav = *engine::context().navigation();
  const auto play = [&](int n) -> SceneObject& {
    for (int k = 1; k <= 12; ++k) rt.findPath("Level" + std::to_string(k))->setActive(k == n);
    host.frame(0.02f);
    nav.bakeAsync();
    EXPECT_TRUE(nav.waitUntilReady());
    return *rt.findPath("Level" + std::to_string(n));
  };

  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const app::LevelReport report = app::checkLevel(rt, nav, play(n));
    EXPECT_EQ(report.problems.lines(), std::vector<std::string>{});
    EXPECT_GT(report.routeMetres, 400.f);  // the navmesh's line cuts the bends
    EXPECT_GE(report.checks.size(), n == 6 ? 3u : 4u);
  }

  // Level 3: its checkpoints, its narrow stretch's mines, its herds and its edge, each broken
  // alone and put back; none of them is navmesh geometry, so the bake stands.
  SceneObject& level = play(3);
  ASSERT_TRUE(app::checkLevel(rt, nav, level).problems.empty());
  SceneObject& mine = *level.findChild("Hazards/MineField2/Mine2");
  const engine::vec3 mineAt = mine.position();
  SceneObject& checkpoint = *level.findChild("Checkpoints/Checkpoint3");
  const engine::vec3 checkpointAt = checkpoint.position();
  SceneObject& herd = *level.findChild("AnimalPoints1");
  const struct {
    const char* broken;
    std::function<void(bool)> breakIt;  // true breaks, false mends
    std::string path;
    const char* says;
  } cases[] = {
      {"a checkpoint lifted off the navmesh",
       [&](bool b) { checkpoint.setPosition(b ? checkpointAt + engine::vec3(0, 20, 0) : checkpointAt); },
       "Level3/Checkpoints/Checkpoint3", "off the navmesh"},
      // The stretch is 6.5 m wide: from the middle a mine leaves no truck's width and a metre by it.
      {"a mine in the middle of the narrow road",
       [&](bool b) { mine.setPosition(b ? mineAt + mine.right() * 2.f : mineAt); },
       "Level3/Hazards/MineField2/Mine2", "no way past it"},
      {"a herd of 10",
       [&](bool b) {
         for (int i = 10; i <= 12; ++i) herd.findChild("Point" + std::to_string(i))->setActive(!b);
       },
       "Level3/AnimalPoints1", "10 points; a herd needs 11"},
      {"an open edge", [&](bool b) { level.findChild("WorldEdge/NorthWall")->setActive(!b); }, "Level3/WorldEdge",
       "open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.broken);
    c.breakIt(true);
    const engine::Problems problems = app::checkLevel(rt, nav, level).problems;
    EXPECT_TRUE(mentions(problems, c.path, c.says)) << ::testing::PrintToString(problems.lines());
    EXPECT_EQ(problems.lines().size(), c.path == "Level3/Checkpoints/Checkpoint3" ? 2u : 1u)
        << ::testing::PrintToString(problems.lines());  // a lifted checkpoint also floats
    c.breakIt(false);
  }
  EXPECT_TRUE(app::checkLevel(rt, nav, level).problems.empty());
}

}  // namespace
}  // namespace test
