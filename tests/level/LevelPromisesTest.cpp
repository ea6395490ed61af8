// Each level holds what its mission text and its place in the game promise, read from the
// level scene: mines with their warning zones where the text warns of them, launchers on the
// missile runs, gates, guard posts and route agents from camp to camp, herds everywhere but on
// Level6, ambience where there is shooting about.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace test {
namespace {

using nlohmann::json;

const std::filesystem::path kContent = std::filesystem::path(SR_SOURCE_DIR) / "content";

json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

int countTemplate(const json& o, const std::string& file) {
  int n = o.value("template", "") == file && o.value("active", true) ? 1 : 0;
  for (const json& c : o.value("children", json::array())) n += countTemplate(c, file);
  return n;
}

int countNamed(const json& o, const std::string& prefix) {
  int n = o.value("name", "").rfind(prefix, 0) == 0 ? 1 : 0;
  for (const json& c : o.value("children", json::array())) n += countNamed(c, prefix);
  return n;
}

TEST(LevelPromises, EachLevelHoldsWhatItsMissionPromises) {
  const struct {
    int level;
    int fields, launchersMin, launchersMax, gates, agents, herds;
  } table[] = {
      {1, 0, 0, 0, 0, 0, 2},  {2, 1, 0, 0, 0, 0, 2},  {3, 2, 0, 0, 0, 0, 2},  {4, 1, 0, 0, 0, 0, 2},
      {5, 1, 0, 0, 0, 0, 2},  {6, 0, 2, 3, 0, 0, 0},  {7, 0, 0, 0, 0, 0, 2},  {8, 0, 1, 1, 2, 2, 2},
      {9, 1, 0, 0, 2, 2, 2},  {10, 0, 2, 2, 2, 2, 2}, {11, 1, 1, 2, 2, 2, 2}, {12, 1, 1, 3, 2, 2, 2},
  };
  const json scene = readJson(kContent / "scenes/level.json");
  const json mine = readJson(kContent / "templates/mine.json");
  ASSERT_EQ(countNamed(mine, "WarningZone"), 1) << "every mine brings its warning zone";
  for (const auto& row : table) {
    const std::string name = "Level" + std::to_string(row.level);
    SCOPED_TRACE(name);
    json level;
    for (const json& o : scene.at("objects"))
      if (o.value("name", "") == name) level = o;
    ASSERT_FALSE(level.is_null());
    json hazards = json::object();
    for (const json& c : level.value("children", json::array()))
      if (c.value("name", "") == "Hazards") hazards = c;
    int fields = 0;
    for (const json& c : hazards.value("children", json::array()))
      if (c.value("name", "").rfind("MineField", 0) == 0) {
        ++fields;
        EXPECT_GE(countTemplate(c, "templates/mine.json"), 4) << c["name"];
        EXPECT_EQ(countNamed(c, "MineSign"), 2) << c["name"] << ": a warning sign each side before it";
      }
    EXPECT_EQ(fields, row.fields);
    const int launchers = countTemplate(hazards, "templates/missile_launcher.json");
    EXPECT_GE(launchers, row.launchersMin);
    EXPECT_LE(launchers, row.launchersMax);
    EXPECT_EQ(countTemplate(hazards, "templates/barrier_gate.json"), row.gates);
    EXPECT_EQ(countTemplate(level, "templates/route_truck.json") + countTemplate(level, "templates/route_jeep.json"),
              row.agents);
    EXPECT_EQ(countTemplate(level, "templates/camp_entrance.json"), row.agents ? 1 : 0) << "the guard post";
    EXPECT_EQ(countNamed(level, "AnimalPoints"), row.herds);
    // Shooting about: the mine fields, the camps and the launchers' runs are heard.
    if (fields || row.gates || launchers) {
      EXPECT_GE(countTemplate(hazards, "templates/ambience_zone.json"), 1);
    }
    if (row.level == 7) {
      EXPECT_NE(hazards.dump().find("audio/helicopter.wav"), std::string::npos) << "over the dusk forest";
    }
  }
}

}  // namespace
}  // namespace test
