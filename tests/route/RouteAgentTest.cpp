// The route agents on the navmesh: the shuttle up and down their points, the halt at the
// camp's "Base_Collider", the look-ahead along the world's +Z whatever the heading, and a
// truck that drives into one.
#include <algorithm>

#include "RoutePlay.h"

namespace {

using test::json;

class RouteAgents : public test::RoutePlay {};

TEST_F(RouteAgents, ThreePointsAreVisitedZeroOneTwoOneZeroOneTwo) {
  std::vector<int> heading{cpCounter("Shuttle")};
  const float points[] = {0.3f, 12.3f, 24.3f};
  for (int i = 0; i < 40 * 10 && heading.size() < 7; ++i) {
    const float z = agentZ("Shuttle");
    seconds(0.1);
    const int now = cpCounter("Shuttle");
    if (now != heading.back()) {
      if (heading.size() > 1) {
        EXPECT_NEAR(z, points[heading.back()], 5.f) << "moved on from near its point";
      }
      heading.push_back(now);
    }
  }
  EXPECT_EQ(heading, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
  EXPECT_EQ(get(test::RoutePlay::jeep("Shuttle"), "NavigationScript", "working"), true);
}

TEST_F(RouteAgents, HaltsBeforeTheBarrierAndStaysHaltedWhenTheRayThenHitsNothing) {
  seconds(14);
  EXPECT_EQ(agentSpeed("Halter"), 0.f);
  const float halted = agentZ("Halter");
  EXPECT_GT(halted, 30.f);
  EXPECT_LT(halted, 43.f) << "halted once the barrier came within the ray's 15 m";
  EXPECT_EQ(cpCounter("Halter"), 1) << "5 m or more short of its point, it never moves on";
  // The barrier goes up out of the ray's way: nothing is hit, nothing changes.
  teleport("CampEntrance/Base_Collider", -27, 30, 52);
  seconds(4);
  EXPECT_EQ(agentSpeed("Halter"), 0.f);
  EXPECT_NEAR(agentZ("Halter"), halted, 0.3f);
  EXPECT_EQ(cpCounter("Halter"), 1);
}

TEST_F(RouteAgents, HeadingAlongMinusZItLooksBehindItself) {
  seconds(4.5);  // on its way from z = 40 down to z = 0
  ASSERT_LT(agentZ("Reverser"), 36.f);
  const json velocity = get(jeep("Reverser"), "NavAgent", "velocity");
  ASSERT_LT(velocity[2].get<float>(), -1.f) << "driving along -Z";
  EXPECT_EQ(agentSpeed("Reverser"), 6.f) << "nothing behind it yet: its own speed";
  // A barrier right behind it, where it has just been: it halts.
  const float z = agentZ("Reverser");
  teleport("SpareBase/Base_Collider", 60, 1.5f, z + 8);
  seconds(1);
  EXPECT_EQ(agentSpeed("Reverser"), 0.f);
  // Swapped for a barrier right ahead and nothing behind, it would never halt for it.
  teleport("SpareBase/Base_Collider", 200, 1.5f, 200);
  set(jeep("Reverser"), "NavAgent", "speed", 6);
  seconds(0.3);
  teleport("SpareBase/Base_Collider", 60, 1.5f, agentZ("Reverser") - 14);
  seconds(1);
  EXPECT_EQ(agentSpeed("Reverser"), 6.f);
}

TEST_F(RouteAgents, AnythingElseAheadSetsTheDrivingSpeed) {
  seconds(1);
  teleport("Zebra", 30, 0.8f, agentZ("Shuttle") + 8);
  seconds(1);
  EXPECT_EQ(agentSpeed("Shuttle"), 7.f);
}

TEST_F(RouteAgents, TheTruckDrivingIntoOneIsStoppedByItsBodyAndItsLoadSlides) {
  const float parkedZ = agentZ("Parked");
  const engine::SceneObject& bed = *host_->runtime().find("Truck");
  const json cargo = send({{"cmd", "find"}, {"tag", "Assests"}})["paths"];
  const auto onBed = [&](const json& item) {
    return bed.inverseTransformPoint(host_->runtime().findPath(item.get<std::string>())->position());
  };
  // The load rides packed against the headboard: move it a metre back, where it has room to slide.
  for (const json& item : cargo) {
    const json at = object(item.get<std::string>())["position"];
    teleport(item, at[0], at[1].get<float>() + 0.02f, at[2].get<float>() - 1.f);
  }
  seconds(0.5);
  std::vector<engine::vec3> before;
  for (const json& item : cargo) before.push_back(onBed(item));
  float fastest = 0.f, furthest = 0.f;
  for (int i = 0; i < 500; ++i) {
    drive(1, 0);
    steps(2);
    const json t = truck();
    fastest = std::max(fastest, t["speed"].get<float>());
    furthest = std::max(furthest, t["position"][2].get<float>());
    if (furthest > parkedZ - 8.f && t["speed"].get<float>() < 2.f) break;
  }
  drive(0, 1);
  seconds(1);
  EXPECT_GT(fastest, 25.f) << "km/h into the jeep";
  EXPECT_LT(furthest + test::kTruckFront, parkedZ - 1.5f) << "the jeep's body stopped the truck";
  EXPECT_NEAR(agentZ("Parked"), parkedZ, 0.3f) << "the jeep does not give way";
  for (std::size_t k = 0; k < cargo.size(); ++k)
    EXPECT_GT(onBed(cargo[k]).z - before[k].z, 0.2f) << cargo[k] << " thrown toward the front of the bed";
}

TEST_F(RouteAgents, AnAgentDrivingIntoTheTruckPushesItAndTheLoadFallsOff) {
  set("Game_Manager", "GameManager", "isGame", true);
  set(jeep("Rammer"), "NavAgent", "acceleration", 40);  // across the truck's start, broadside
  set(jeep("Rammer"), "NavAgent", "speed", 14);
  const float truckX = truck()["position"][0];
  seconds(8);
  EXPECT_LT(truck()["position"][0].get<float>(), truckX - 1.f) << "shoved aside";
  EXPECT_NE(get("Ground", "AssestsScript", "name"), json::array()) << "items reached the ground";
}

}  // namespace
