// Every level's road as the generator lays it into its ground: long enough for its countdown,
// drivable by a loaded truck, closed in, and ending straight in the parking place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Mesh.h"

namespace test {
namespace {

using nlohmann::json;
using engine::vec2;
using engine::vec3;

const std::filesystem::path kContent = std::filesystem::path(SR_SOURCE_DIR) / "content";

json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

const json& child(const json& o, const std::string& name) {
  static const json none;
  if (o.contains("children"))
    for (const json& c : o["children"])
      if (c.value("name", "") == name) return c;
  ADD_FAILURE() << o.value("name", "?") << " has no child " << name;
  return none;
}

vec3 position(const json& o) {
  const auto p = o.value("position", std::vector<float>{0, 0, 0});
  return {p[0], p[1], p[2]};
}

struct Road {
  std::vector<vec3> points;
  std::vector<float> widths;
};

Road roadOf(const json& ground) {
  Road r;
  for (const json& q : ground.at("paths").at(0).at("points")) {
    r.points.emplace_back(q[0].get<float>(), q[1].get<float>(), q[2].get<float>());
    r.widths.push_back(q[3].get<float>());
  }
  return r;
}

// The road's plan length by level, from its countdown (about 5 m a second, less where hazards stand
// or the autopilot's two paces found it long).
constexpr float kLength[] = {600, 525, 760, 650, 900, 900, 550, 480, 520, 500, 480, 470};

class LevelRoad : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const json scene = readJson(kContent / "scenes/level.json");
    for (const json& o : scene.at("objects"))
      if (o.value("name", "") == "Level" + std::to_string(GetParam())) level = o;
    ASSERT_FALSE(level.is_null());
    const std::string file = child(level, "Ground").at("components").at(0).at("heightField");
    description = readJson(kContent / file);
    field = engine::HeightField::load(kContent / file, file);
    road = roadOf(description);
    ASSERT_GT(road.points.size(), 100u);
  }
  // The distance along the road to its point nearest the place's entrance.
  std::size_t nearestIndex(vec3 p) const {
    std::size_t best = 0;
    for (std::size_t i = 0; i < road.points.size(); ++i)
      if (glm::distance(vec2(road.points[i].x, road.points[i].z), vec2(p.x, p.z)) <
          glm::distance(vec2(road.points[best].x, road.points[best].z), vec2(p.x, p.z)))
        best = i;
    return best;
  }

  json level, description;
  std::shared_ptr<engine::HeightField> field;
  Road road;
};

TEST_P(LevelRoad, RunsFromTheStartToTheParkingPlaceAsLongAsItsCountdownAsks) {
  const vec3 start = position(child(level, "Start"));
  const vec3 entrance = position(child(child(level, "Destination"), "ParkingPlace"));
  const std::size_t first = nearestIndex(start), last = nearestIndex(entrance);
  EXPECT_LT(glm::distance(vec2(start.x, start.z), vec2(road.points[first].x, road.points[first].z)), 0.5f * road.widths[first]);
  EXPECT_LT(glm::distance(vec2(entrance.x, entrance.z), vec2(road.points[last].x, road.points[last].z)), 1.f);
  float length = 0;
  for (std::size_t i = 1; i <= last; ++i)
    length += glm::distance(vec2(road.points[i - 1].x, road.points[i - 1].z), vec2(road.points[i].x, road.points[i].z));
  EXPECT_NEAR(length, kLength[GetParam() - 1], 0.03f * kLength[GetParam() - 1]);
  // Entered along +Z: the last 20 m before the entrance run straight at the entrance's x.
  for (std::size_t i = last; i > 0 && entrance.z - road.points[i].z < 20.f; --i)
    EXPECT_NEAR(road.points[i].x, entrance.x, 0.05f) << "approach point " << i;
  for (const char* truck : {"Truck1", "Truck4"}) {
    const vec3 t = position(child(level, truck));
    EXPECT_NEAR(t.y - field->heightAt(t.x, t.z), 1.f, 0.2f) << truck << " starts at rest height on the ground";
  }
}

TEST_P(LevelRoad, IsGroundALoadedTruckCanDrive) {
  for (std::size_t i = 1; i < road.points.size(); ++i) {
    const vec3 a = road.points[i - 1], b = road.points[i];
    const float run = glm::distance(vec2(a.x, a.z), vec2(b.x, b.z));
    ASSERT_GT(run, 0.5f) << "point " << i;
    EXPECT_LE(std::abs(b.y - a.y) / run, 0.105f) << "grade at point " << i;
    // What is drawn and driven on is the road: level across, no holes or humps.
    const vec2 across = glm::normalize(vec2(b.z - a.z, a.x - b.x)) * (road.widths[i] / 2 - 1.f);
    for (float side : {-1.f, 0.f, 1.f})
      EXPECT_NEAR(field->heightAt(b.x + across.x * side, b.z + across.y * side), b.y, 0.3f) << "point " << i << " side " << side;
  }
  // No bend a 7 m truck cannot take: over every 8 m the heading turns by at most 8 m / 10 m.
  for (std::size_t i = 4; i + 4 < road.points.size(); ++i) {
    const vec3 a = road.points[i - 4], b = road.points[i], c = road.points[i + 4];
    const float turn = std::abs(std::remainder(std::atan2(c.x - b.x, c.z - b.z) - std::atan2(b.x - a.x, b.z - a.z), 2 * glm::pi<float>()));
    EXPECT_LT(turn, glm::distance(vec2(a.x, a.z), vec2(c.x, c.z)) / 2 / 10.f) << "bend at point " << i;
  }
}

TEST_P(LevelRoad, LiesInsideTheWallsWithGroundBeyondThemToTheFarClip) {
  vec2 lo(1e9f), hi(-1e9f);
  for (const json& wall : child(level, "WorldEdge").at("children")) {
    const vec3 p = position(wall);
    lo = glm::min(lo, vec2(p.x, p.z));
    hi = glm::max(hi, vec2(p.x, p.z));
  }
  for (const vec3& p : road.points) {
    EXPECT_GT(p.x, lo.x + 10);
    EXPECT_LT(p.x, hi.x - 10);
    EXPECT_GT(p.z, lo.y + 10);
    EXPECT_LT(p.z, hi.y - 10);
  }
  EXPECT_LT(lo.x, field->size.x) << "the walls stand on the level's ground";
  EXPECT_GT(lo.x, 0.f);
  EXPECT_LT(hi.y, field->size.y);
  // The backdrop reaches the far clip (500 m on level 6) beyond the walls on every side.
  const json& backdrop = child(level, "Backdrop");
  const vec3 corner = position(backdrop);
  const std::string file = backdrop.at("components").at(0).at("heightField");
  const auto far = engine::HeightField::load(kContent / file, file);
  const float clip = GetParam() == 6 ? 500.f : 350.f;
  EXPECT_LE(corner.x, lo.x - clip);
  EXPECT_LE(corner.z, lo.y - clip);
  EXPECT_GE(corner.x + far->size.x, hi.x + clip);
  EXPECT_GE(corner.z + far->size.y, hi.y + clip);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRoad, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace test
