// A truck stopped on one of the level's own hillsides stays where it stopped.
#include <cmath>

#include "LevelFixture.h"
#include "engine/core/Math.h"

namespace test {
namespace {

struct Spot {
  engine::vec3 point{0.f};
  float yaw = 0;  // facing downhill
  bool found = false;
};

class Hillside : public LevelPlay {
 protected:
  // The ground's normal straight below (x, z), or none where the ray finds no ground.
  bool normalAt(float x, float z, engine::vec3* point, engine::vec3* normal) {
    const json hit = send({{"cmd", "raycast"}, {"from", {x, 200, z}}, {"dir", {0, -1, 0}}, {"length", 400}});
    if (!hit["hit"].get<bool>() || hit["path"].get<std::string>().find("Ground") == std::string::npos) return false;
    *point = {hit["point"][0].get<float>(), hit["point"][1].get<float>(), hit["point"][2].get<float>()};
    *normal = {hit["normal"][0].get<float>(), hit["normal"][1].get<float>(), hit["normal"][2].get<float>()};
    return true;
  }
  // A patch of even ground sloping between `low` and `high` degrees, wide enough for the truck.
  Spot findSlope(float low, float high) {
    for (float x = 10; x < 1000; x += 9)
      for (float z = 10; z < 1000; z += 9) {
        engine::vec3 p, n;
        if (!normalAt(x, z, &p, &n)) continue;
        const float slope = glm::degrees(std::acos(std::clamp(n.y, -1.f, 1.f)));
        if (slope < low || slope > high) continue;
        bool even = true;
        for (auto [dx, dz] : {std::pair{4.f, 0.f}, {-4.f, 0.f}, {0.f, 4.f}, {0.f, -4.f}}) {
          engine::vec3 q, m;
          even = even && normalAt(x + dx, z + dz, &q, &m) && glm::dot(m, n) > std::cos(glm::radians(2.f));
        }
        if (even) return {p, glm::degrees(std::atan2(n.x, n.z)), true};
      }
    return {};
  }
};

class HillsideOfLevel : public Hillside, public ::testing::WithParamInterface<int> {};

TEST_P(HillsideOfLevel, AStoppedTruckHoldsOnAnElevenToFifteenDegreeSlope) {
  const int level = GetParam();
  const std::string truck = "Level" + std::to_string(level) + "/Truck1";
  playLevel(level);
  startPlaying();
  const Spot spot = findSlope(11, 15);
  ASSERT_TRUE(spot.found) << "level " << level << " has no even 11-15 degree hillside";
  const engine::vec3 above = spot.point + engine::vec3(0, 2, 0);
  send({{"cmd", "teleport"}, {"path", truck}, {"position", {above.x, above.y, above.z}}, {"yaw", spot.yaw}});
  struct Case {
    const char* name;
    float brake;
    bool handbrake;
    float within;  // metres in 10 s
  };
  const Case cases[] = {{"handbrake", 0, true, 0.01f}, {"brake pedal", 1, false, 0.05f}};
  send({{"cmd", "drive"}, {"throttle", 0}, {"brake", 0}, {"steer", 0}, {"handbrake", true}});
  wait(3);  // it lands and settles on its springs
  const auto at = [&] {
    const json p = send({{"cmd", "object"}, {"path", truck}})["position"];
    return engine::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  };
  for (const Case& c : cases) {
    send({{"cmd", "drive"}, {"throttle", 0}, {"brake", c.brake}, {"steer", 0}, {"handbrake", c.handbrake}});
    wait(0.5);
    const engine::vec3 before = at();
    wait(10);
    EXPECT_LT(glm::length(at() - before), c.within) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, HillsideOfLevel, ::testing::Values(1, 12));

}  // namespace
}  // namespace test
