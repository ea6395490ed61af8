// The herds of the game's own levels, on the navmesh each level really bakes: every point of
// both sets lies on it (none on Level6), and the herd that comes at the start stands on it.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/ScenePlay.h"
#include "app/GameHost.h"
#include "engine/core/Context.h"
#include "engine/nav/Navigation.h"
#include "game/level/GameManager.h"
#include "game/level/SceneLoading.h"
#include "tools/driver/Driver.h"

namespace test {
namespace {

using engine::SceneObject;

void activeDescendants(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (SceneObject* c : o.children())
    if (c->activeSelf()) activeDescendants(*c, out);
}

class LevelHerds : public ScenePlay {};  // the game's own content

TEST_F(LevelHerds, EveryLevelButLevel6StandsItsHerdsOnTheNavmesh) {
  app::GameHost& host = *host_;
  tools::Driver& driver = *driver_;
  driver.handle(R"({"cmd":"prefs.set","key":"Level","int":1})");
  ASSERT_EQ(driver.handle(R"({"cmd":"load","scene":1})")["ok"], true);
  engine::Runtime& rt = host.runtime();
  engine::Navigation& nav = *engine::context().navigation();
  ASSERT_TRUE(nav.waitUntilReady());
  host.frame(0.02f);
  host.frame(0.02f);

  // Level 1 as played: its herd 1 came at the start and stands on the navmesh.
  const auto* manager = rt.find("Game_Manager")->getComponent<game::GameManager>();
  ASSERT_EQ(manager->beforeAnimalslist.size(), 6u);
  for (const auto& animal : manager->beforeAnimalslist) {
    engine::vec3 on;
    ASSERT_TRUE(nav.samplePosition(animal->position(), 0.5f, &on)) << animal->name();
    EXPECT_LT(std::abs(on.y - animal->position().y), 0.2f) << animal->name();
  }

  // Every level in turn switched on alone, and its navmesh baked as at its start.
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    for (int k = 1; k <= 12; ++k) rt.findPath("Level" + std::to_string(k))->setActive(k == n);
    nav.bakeAsync();
    ASSERT_TRUE(nav.waitUntilReady());
    SceneObject& level = *rt.findPath("Level" + std::to_string(n));
    for (const char* marker : {"AnimalPoints1", "AnimalPoints2"}) {
      SceneObject* set = level.findChild(marker);
      if (n == 6) {
        EXPECT_EQ(set, nullptr) << marker;
        continue;
      }
      ASSERT_NE(set, nullptr) << marker;
      std::vector<SceneObject*> points;
      activeDescendants(*set, points);
      EXPECT_GE(points.size(), 11u) << marker;
      for (const SceneObject* p : points)
        EXPECT_TRUE(nav.samplePosition(p->position(), 1.f, nullptr)) << rt.pathOf(*p);
    }
  }
}

}  // namespace
}  // namespace test
