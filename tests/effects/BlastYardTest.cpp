// The explosion and the wheels' dust played headless through the in-process driver, with real
// physics, on a yard of our own: the truck with a load of sandbags on concrete, dirt ahead of it
// along +Z, one blast beside its bed and one well out of reach, both waiting to go off.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/ScenePlay.h"

namespace {

using nlohmann::json;

class BlastYard : public test::ScenePlay {
 protected:
  BlastYard() : ScenePlay(SR_SOURCE_DIR "/tests/effects/content", 0) {
    seconds(3);  // the truck and its load settle, and the load falls asleep
  }

  json position(const std::string& path) { return object(path)["position"]; }
  std::vector<std::string> cargo() { return send({{"cmd", "find"}, {"tag", "Assests"}})["paths"]; }
  // Items lying on the yard rather than in the bed, whose floor stands a metre up.
  int itemsOnTheGround() {
    int n = 0;
    for (const std::string& item : cargo()) n += position(item)[1].get<float>() < 0.7f ? 1 : 0;
    return n;
  }
  float dustRate(const char* wheel) { return get(std::string("Truck/") + wheel, "WheelDust", "rateNow"); }
};

TEST_F(BlastYard, ABlastBesideTheTruckThrowsItsLoadOffAndLeavesTheTruckToItsOwnLogic) {
  const std::vector<std::string> items = cargo();
  ASSERT_GE(items.size(), 4u);
  ASSERT_EQ(itemsOnTheGround(), 0) << "the load rides in the bed";
  for (const std::string& item : items)  // asleep, as a load long at rest is: the blast wakes it
    send({{"cmd", "call"}, {"path", item}, {"component", "Rigidbody"}, {"method", "Sleep"}, {"args", json::array()}});
  ASSERT_TRUE(get(items.front(), "Rigidbody", "sleeping"));
  const json truckBefore = position("Truck");

  set("Blast", "RadialImpulse", "enabled", true);
  EXPECT_EQ(get("Blast", "RadialImpulse", "bodiesPushed"), int(items.size())) << "every item, never the truck";
  seconds(4);

  EXPECT_GE(itemsOnTheGround(), int(items.size()) / 2) << "the load is thrown off the truck";
  const json truckAfter = position("Truck");
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(truckAfter[axis].get<float>(), truckBefore[axis].get<float>(), 0.05f) << "axis " << axis;
}

TEST_F(BlastYard, ABlastOutOfReachMovesNothing) {
  std::vector<json> before;
  for (const std::string& item : cargo()) before.push_back(position(item));
  set("FarBlast", "RadialImpulse", "enabled", true);
  EXPECT_EQ(get("FarBlast", "RadialImpulse", "bodiesPushed"), 0);
  seconds(2);
  const std::vector<std::string> items = cargo();
  for (std::size_t i = 0; i < items.size(); ++i)
    EXPECT_NEAR(position(items[i])[1].get<float>(), before[i][1].get<float>(), 0.02f) << items[i];
}

TEST_F(BlastYard, TheRearWheelsRaiseDustOnDirtAndNoneOnConcreteGrassOrAtRest) {
  EXPECT_EQ(dustRate("DustRL"), 0.f) << "standing still";
  drive(0.6f);
  seconds(3);  // rolling on the yard's concrete
  ASSERT_GT(send({{"cmd", "vehicle"}})["speed"].get<float>(), 8.f);
  EXPECT_EQ(dustRate("DustRL"), 0.f) << "concrete raises no dust";
  EXPECT_EQ(get("Truck/DustRR", "ParticleSystem", "particleCount"), 0);

  for (int i = 0; i < 40 && position("Truck")[2].get<float>() < 8.f; ++i) seconds(0.5);
  ASSERT_GT(position("Truck")[2].get<float>(), 8.f) << "the truck reached the dirt";
  EXPECT_GT(dustRate("DustRL"), 5.f);
  EXPECT_GT(dustRate("DustRR"), 5.f);
  seconds(1);
  EXPECT_GT(get("Truck/DustRR", "ParticleSystem", "particleCount"), 10);

  drive(0, 1);  // stopped on the dirt: the dust settles and no more rises
  seconds(6);
  EXPECT_EQ(dustRate("DustRL"), 0.f);
  EXPECT_EQ(get("Truck/DustRL", "ParticleSystem", "particleCount"), 0);

  // The dirt road ends at z = 30; the terrain's grass beyond raises none.
  ASSERT_LT(position("Truck")[2].get<float>(), 38.f) << "it stopped on the road";
  drive(0.6f);
  for (int i = 0; i < 40 && position("Truck")[2].get<float>() < 44.f; ++i) seconds(0.25);
  ASSERT_GT(position("Truck")[2].get<float>(), 44.f) << "the truck reached the grass";
  ASSERT_GT(send({{"cmd", "vehicle"}})["speed"].get<float>(), 8.f);
  EXPECT_EQ(dustRate("DustRL"), 0.f) << "grass raises no dust";
  EXPECT_EQ(dustRate("DustRR"), 0.f);
  drive(0, 1);
}

}  // namespace
