// What the truck shows the player: brake and reversing lamps, and the camera's jolt at a blast.
#include <algorithm>

#include "TestTrack.h"
#include "engine/core/Assets.h"
#include "engine/scene/Instantiate.h"

namespace {

using test::json;

class TruckEffects : public test::TestTrack {
 protected:
  bool lit(const std::string& lamps) { return send({{"cmd", "object"}, {"path", lamps}})["active"].get<bool>(); }
  void blast(engine::vec3 at) {
    engine::instantiate(*engine::Assets::load<engine::Template>("templates/explosion.json"), at, engine::quat(1, 0, 0, 0));
  }
  bool shaking() { return get("Main Camera", "FollowCamera", "shaking").get<bool>(); }
};

TEST_F(TruckEffects, BrakeLampsLightWhileBrakingAndGoOutAfter) {
  seconds(0.5);
  EXPECT_FALSE(lit("Truck/BrakeLamps")) << "at rest, no pedal";
  drive(1, 0, 0);
  seconds(2);
  EXPECT_FALSE(lit("Truck/BrakeLamps")) << "under throttle";
  drive(0, 1, 0);
  seconds(0.2);
  for (const char* truck : test::kTrucks) EXPECT_TRUE(lit(std::string(truck) + "/BrakeLamps")) << truck;
  seconds(2);
  EXPECT_TRUE(lit("Truck/BrakeLamps")) << "held at rest with the pedal down";
  drive(0, 0, 0);
  seconds(0.2);
  for (const char* truck : test::kTrucks) EXPECT_FALSE(lit(std::string(truck) + "/BrakeLamps")) << truck;
}

TEST_F(TruckEffects, ReversingLampsLightInReverseGearOnly) {
  seconds(0.5);
  EXPECT_FALSE(lit("Truck/ReverseLamps"));
  send({{"cmd", "dashboard"}, {"button", "gear"}});
  seconds(0.1);
  for (const char* truck : test::kTrucks) EXPECT_TRUE(lit(std::string(truck) + "/ReverseLamps")) << truck;
  drive(1, 0, 0);
  seconds(1);
  EXPECT_TRUE(lit("Truck/ReverseLamps")) << "backing";
  EXPECT_FALSE(lit("Truck/BrakeLamps"));
  drive(0, 1, 0);
  seconds(2);
  send({{"cmd", "dashboard"}, {"button", "gear"}});
  seconds(0.1);
  EXPECT_FALSE(lit("Truck/ReverseLamps")) << "forward again";
}

TEST_F(TruckEffects, ABlastNearTheCameraShakesItBrieflyAndOneFarOffDoesNot) {
  seconds(1);
  const engine::vec3 still = position("Main Camera");
  // Behind the camera, away from the trucks its push would move.
  blast(still - engine::vec3(0, still.y, 12));
  float most = 0;
  for (int i = 0; i < 10; ++i) {
    send({{"cmd", "step"}, {"frames", 1}, {"dt", 0.02}});
    most = std::max(most, glm::distance(position("Main Camera"), still));
  }
  EXPECT_TRUE(shaking());
  EXPECT_GT(most, 0.03f) << "the view jolts";
  EXPECT_LT(most, 0.5f) << "a jolt, not a jump";
  seconds(1);
  EXPECT_FALSE(shaking()) << "the shake ends";
  EXPECT_LT(glm::distance(position("Main Camera"), still), 0.01f) << "back where the view stands";

  blast(still - engine::vec3(0, still.y, 120));
  seconds(0.1);
  EXPECT_FALSE(shaking()) << "a blast far off is seen, not felt";
}

}  // namespace
