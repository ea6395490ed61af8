#include <gtest/gtest.h>

#include "../support/DriverProcess.h"
#include "SceneFixture.h"

using nlohmann::json;

namespace {

// The conversion throws if the reply is not an array of strings, so a malformed answer fails the
// test instead of comparing as empty.
std::vector<std::string> strings(const json& list) { return list.get<std::vector<std::string>>(); }

TEST(DriveScenes, TheSampleScenesLoadAsAPlayerSeesThem) {
  scenetest::ContentDir content;
  content.copyFrom(SR_SOURCE_DIR "/tests/content", scenetest::kSampleContent);
  content.buildList({"scenes/sample_menu.json", "scenes/sample_level.json"});
  test::DriverProcess game{{"--data-dir", test::freshDataDir(), "--content", content.root().string()}};
  game.send({{"cmd", "events"}});
  json r = game.send({{"cmd", "load"}, {"scene", 0}});
  ASSERT_EQ(r["ok"], true) << r.dump();
  EXPECT_EQ(game.send({{"cmd", "scene"}})["scene"], 0);
  r = game.send({{"cmd", "object"}, {"path", "Canvas/Settings"}});
  EXPECT_EQ(r["exists"], true);
  EXPECT_EQ(r["active"], false);
  EXPECT_EQ(strings(r["children"]), (std::vector<std::string>{"Sound", "Music"}));
  r = game.send({{"cmd", "get"}, {"path", "Canvas/MainMenu/Play"}, {"component", "Button"}, {"field", "target"}});
  EXPECT_EQ(r["value"], "UI Audio") << r.dump();

  ASSERT_EQ(game.send({{"cmd", "load"}, {"scene", 1}})["ok"], true);
  EXPECT_EQ(game.send({{"cmd", "scene"}})["scene"], 1);
  r = game.send({{"cmd", "find"}, {"tag", "levelObj"}});
  EXPECT_EQ(strings(r["paths"]), (std::vector<std::string>{"Levels/Level1", "Levels/Level2"}));
  r = game.send({{"cmd", "object"}, {"path", "Truck"}});
  EXPECT_EQ(r["tag"], "PlayerCar");
  EXPECT_EQ(strings(r["children"]), (std::vector<std::string>{"Body", "All Audio Sources"}));
  r = game.send({{"cmd", "get"}, {"path", "Truck"}, {"component", "AudioSource"}, {"field", "volume"}});
  EXPECT_NEAR(r["value"].get<double>(), 0.6, 1e-6) << "the instance's override";
  EXPECT_EQ(game.send({{"cmd", "object"}, {"path", "Canvas/MainMenu"}})["exists"], false) << "the menu is gone";

  std::vector<int> swaps;
  const json events = game.send({{"cmd", "events"}});
  for (const json& e : events["events"])
    if (e["kind"] == "scene") swaps.push_back(e["index"].get<int>());
  EXPECT_EQ(swaps, (std::vector<int>{0, 1}));
}

TEST(DriveScenes, ABadSceneIsARefusalAndTheGameGoesOn) {
  scenetest::ContentDir content;
  content.write("scenes/good.json", R"({"objects": [{"name": "Keeper", "children": [{"name": "Inner"}]}]})");
  // The text field is given a number where a string belongs. The error must name the file and the
  // exact place: object 0, component 0, field text.
  content.write("scenes/bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": 5}]}]})");
  content.buildList({"scenes/good.json", "scenes/bad.json"});
  test::DriverProcess game{{"--data-dir", test::freshDataDir(), "--content", content.root().string()}};
  ASSERT_EQ(game.send({{"cmd", "load"}, {"scene", 0}})["ok"], true);
  const json r = game.send({{"cmd", "load"}, {"scene", 1}});
  EXPECT_EQ(r["ok"], false);
  const std::string error = r["error"].get<std::string>();
  EXPECT_NE(error.find("scenes/bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("/objects/0/components/0/text"), std::string::npos) << error;
  // The refused load must not have torn down the old scene: its index and its nested object are
  // both still there.
  EXPECT_EQ(game.send({{"cmd", "scene"}})["scene"], 0);
  EXPECT_EQ(game.send({{"cmd", "object"}, {"path", "Keeper/Inner"}})["exists"], true);
  // Stepping frames shows that the process still runs after the refusal, not just that it answers
  // queries.
  EXPECT_EQ(game.send({{"cmd", "step"}, {"frames", 3}})["ok"], true);
}

}  // namespace
