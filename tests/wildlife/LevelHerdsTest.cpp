// The herds of the game's own levels, on the navmesh each level really bakes: every point of
// both sets lies on it, and the herd that comes at the start stands on it.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/DriverProcess.h"
#include "app/GameHost.h"
#include "engine/nav/Navigation.h"
#include "game/level/SceneLoading.h"
#include "tools/driver/Driver.h"

namespace test {
namespace {

using nlohmann::json;

TEST(LevelHerds, EveryLevelButLevel6StandsItsHerdsOnTheNavmesh) {
  const std::string dataDir = freshDataDir();
  {
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = 1;
    app::GameHost host(options);
    host.setWaitForLoads(true);
    game::setSceneLoader([&](int index) { return host.loadScene(index); });
    tools::Driver driver(host);
    const auto send = [&](const json& request) {
      json reply = driver.handle(request.dump());
      EXPECT_EQ(reply["ok"], true) << request.dump() << " → " << reply.dump();
      return reply;
    };
    const auto gm = [&](const char* field) {
      return send({{"cmd", "get"}, {"path", "Game_Manager"}, {"component", "GameManager"}, {"field", field}})["value"];
    };
    for (int n = 1; n <= 12; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      send({{"cmd", "prefs.set"}, {"key", "Level"}, {"int", n}});
      send({{"cmd", "load"}, {"scene", 1}});
      engine::Navigation& nav = engine::Navigation::current();
      ASSERT_TRUE(nav.waitUntilReady());
      send({{"cmd", "step"}, {"frames", 2}, {"dt", 0.02}});
      if (n == 6) {
        EXPECT_TRUE(gm("beforeAnimalslist").empty() && gm("afterAnimalslist").empty());
        continue;
      }
      for (const char* set : {"beforePoints", "afterPoints"}) {
        const std::vector<std::string> points = gm(set);
        EXPECT_GE(points.size(), 11u) << set;
        for (const std::string& p : points) {
          const json at = send({{"cmd", "object"}, {"path", p}})["position"];
          EXPECT_TRUE(nav.samplePosition(engine::vec3(at[0], at[1], at[2]), 1.f, nullptr)) << p << " " << at.dump();
        }
      }
      const std::vector<std::string> herd = gm("beforeAnimalslist");
      ASSERT_EQ(herd.size(), 6u) << "the truck starts nearer herd 1";
      for (const std::string& animal : herd) {
        const json at = send({{"cmd", "object"}, {"path", animal}})["position"];
        engine::vec3 on;
        ASSERT_TRUE(nav.samplePosition(engine::vec3(at[0], at[1], at[2]), 0.5f, &on)) << animal;
        EXPECT_LT(std::abs(on.y - at[1].get<float>()), 0.2f) << animal << " stands on it";
      }
    }
    game::setSceneLoader({});
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

}  // namespace
}  // namespace test
