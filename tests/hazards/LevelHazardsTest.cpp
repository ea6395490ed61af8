// The hazards where the levels place them: level 2's mine field, level 8's gate and launcher,
// each driven along the level's own road from a little before it.
#include "../level/LevelFixture.h"
#include <cmath>

#include "engine/core/Math.h"
#include "game/objectives/ObjectiveTypes.h"

namespace test {
namespace {

const std::string kWarning = std::string(kPanels) + "GamePlayPanel/MinesWarning";

class LevelHazards : public LevelPlay {
 protected:
  LevelHazards() { game::registerObjectiveTypes(); }
  json truck() { return send({{"cmd", "vehicle"}}); }
  static engine::vec3 vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }
  static engine::vec3 ahead(float yaw) { return {std::sin(glm::radians(yaw)), 0.f, std::cos(glm::radians(yaw))}; }
  json object(const std::string& path) { return send({{"cmd", "object"}, {"path", path}}); }
  // The level started with its truck on the ground `back` metres before `point`, facing along
  // `yaw`: put there before the play runs, so its load, left behind, is not counted as dropped.
  void startBefore(int level, engine::vec3 point, float yaw, float back) {
    placeBefore("Level" + std::to_string(level) + "/Truck1", point, yaw, back);
    wait(2);
    startPlaying();
  }
  void placeBefore(const std::string& truckPath, engine::vec3 point, float yaw, float back) {
    const engine::vec3 at = point - ahead(yaw) * back;
    const json hit = send({{"cmd", "raycast"}, {"from", {at.x, at.y + 50, at.z}}, {"dir", {0, -1, 0}}, {"length", 200}});
    const float ground = hit["hit"].get<bool>() ? hit["point"][1].get<float>() : at.y;
    send({{"cmd", "teleport"}, {"path", truckPath}, {"position", {at.x, ground + 1.2f, at.z}}, {"yaw", yaw}});
    send({{"cmd", "drive"}, {"throttle", 0}, {"brake", 1}, {"steer", 0}});
    step(60, 0.02);
  }
  // At about 20 km/h toward `target`, steering for it, until within `near` metres of it or past it,
  // or until `watch` (which sees every reading) says stop.
  template <class Watch> void driveToward(const std::string& truckPath, engine::vec3 target, float near, Watch watch) {
    for (int i = 0; i < 3000; ++i) {
      const json t = truck();
      const engine::vec3 at = vec(t["position"]);
      const float yaw = object(truckPath)["euler"][1].get<float>();
      const engine::vec3 to = target - at;
      const float along = glm::dot(to, ahead(yaw));
      if (glm::length(engine::vec2(to.x, to.z)) < near || along < 0.f || watch()) break;
      const float side = glm::dot(to, ahead(yaw + 90.f));
      const float steer = std::clamp(std::atan2(side, along) / glm::radians(25.f), -1.f, 1.f);
      const float speed = t["speed"];
      send({{"cmd", "drive"}, {"throttle", speed > 20.f ? 0.f : 0.6f}, {"brake", speed > 20.f ? 0.3f : 0.f}, {"steer", steer}});
      step(2, 0.02);
    }
    send({{"cmd", "drive"}, {"throttle", 0}, {"brake", 1}, {"steer", 0}});
  }
  bool heard(const char* clip) {
    for (const json& e : events("sound"))
      if (e["clip"] == clip) return true;
    return false;
  }
};

// Driven at the field's first mine from the road before its signs: the sign shows, the mine goes off.
TEST_F(LevelHazards, LevelTwosMineFieldWarnsThenBlowsUpATruckDrivingThrough) {
  playLevel(2);
  const std::vector<std::string> mines = send({{"cmd", "find"}, {"component", "MinesScript"}})["paths"];
  std::vector<std::string> onLevel2;
  for (const std::string& p : mines)
    if (p.rfind("Level2/", 0) == 0) onLevel2.push_back(p);
  EXPECT_GE(onLevel2.size(), 5u);
  EXPECT_LE(onLevel2.size(), 8u);
  ASSERT_FALSE(onLevel2.empty());
  EXPECT_FALSE(active(kWarning)) << "off at start";

  const json first = object(onLevel2.front());
  const float yaw = first["euler"][1].get<float>();  // a mine lies along the road
  startBefore(2, vec(first["position"]), yaw, 60);
  bool warned = false, blown = false;
  driveToward("Level2/Truck1", vec(first["position"]), 0.f, [&] {
    warned = warned || active(kWarning);
    return (blown = heard("audio/mine_click.wav"));
  });
  EXPECT_TRUE(warned) << "the sign showed before the mine";
  EXPECT_TRUE(active(kWarning)) << "and stays while the truck is in the field";
  ASSERT_TRUE(blown);
  EXPECT_EQ(gm("isGame"), false);
  wait(6.5);
  EXPECT_TRUE(panel("LevelFailedPanel"));
  EXPECT_TRUE(active(std::string(kPanels) + "LevelFailedPanel/FailMessage2"));
}

// Through the camp's gate along the road, then past the launcher's line of fire.
TEST_F(LevelHazards, LevelEightsGateOpensAndItsLauncherFiresAtTheTruck) {
  playLevel(8);
  const std::string truckPath = "Level8/Truck1";
  const json gate = object("Level8/Hazards/BarrierGate");
  const float gateYaw = gate["euler"][1].get<float>();
  startBefore(8, vec(gate["position"]), gateYaw, 30);
  bool lifted = false;
  driveToward(truckPath, vec(gate["position"]) + ahead(gateYaw) * 8.f, 1.f, [&] {
    lifted = lifted || get("Level8/Hazards/BarrierGate", "Animator", "parameters")["Enter"] == true;
    return false;
  });
  EXPECT_TRUE(lifted);

  // The launcher stands 12 m right of the road and fires across it, along its own +Z.
  const json launcher = object("Level8/Hazards/MissileLauncher");
  const float roadYaw = launcher["euler"][1].get<float>() + 90.f;
  const engine::vec3 road = vec(launcher["position"]) - ahead(roadYaw + 90.f) * 12.f;
  playLevel(8);
  startBefore(8, road, roadYaw, 45);
  bool fired = false;
  driveToward(truckPath, road, 2.f, [&] {
    fired = fired || get("Level8/Hazards/MissileLauncher", "MissileFireScirpt", "fireMissile") == true;
    return fired;
  });
  EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace test
