// The explosion and the wheels' dust played headless through the in-process driver, with real
// physics, on a yard of our own: the truck with a load of sandbags on concrete, dirt ahead of it
// along +Z, one blast beside its bed and one well out of reach, both waiting to go off.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/DriverProcess.h"
#include "app/GameHost.h"
#include "game/vehicle/DriveInput.h"
#include "tools/driver/Driver.h"

namespace {

using nlohmann::json;

class BlastYard : public ::testing::Test {
 protected:
  BlastYard() {
    game::PlayerInput::clear();
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir_;
    options.seed = 1;
    options.contentDir = SR_SOURCE_DIR "/tests/effects/content";
    host_ = std::make_unique<app::GameHost>(options);
    host_->setWaitForLoads(true);
    driver_ = std::make_unique<tools::Driver>(*host_);
    send({{"cmd", "load"}, {"scene", 0}});
    seconds(3);  // the truck and its load settle, and the load falls asleep
  }
  ~BlastYard() override {
    game::PlayerInput::clear();
    driver_.reset();
    host_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  json send(const json& request) {
    json reply = driver_->handle(request.dump());
    EXPECT_EQ(reply["ok"], true) << request.dump() << " → " << reply.dump();
    return reply;
  }
  void seconds(double s) { send({{"cmd", "step"}, {"frames", int(s * 50 + 0.5)}, {"dt", 0.02}}); }
  json get(const std::string& path, const char* component, const char* field) {
    return send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  void set(const std::string& path, const char* component, const char* field, const json& value) {
    send({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
  }
  json position(const std::string& path) { return send({{"cmd", "object"}, {"path", path}})["position"]; }
  std::vector<std::string> cargo() { return send({{"cmd", "find"}, {"tag", "Assests"}})["paths"]; }
  // Items lying on the yard rather than in the bed, whose floor stands a metre up.
  int itemsOnTheGround() {
    int n = 0;
    for (const std::string& item : cargo()) n += position(item)[1].get<float>() < 0.7f ? 1 : 0;
    return n;
  }
  void drive(float throttle, float brake = 0) {
    send({{"cmd", "drive"}, {"throttle", throttle}, {"brake", brake}, {"steer", 0}});
  }
  float dustRate(const char* wheel) { return get(std::string("Truck/") + wheel, "WheelDust", "rateNow"); }

  std::filesystem::path dataDir_ = test::freshDataDir();
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<tools::Driver> driver_;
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
