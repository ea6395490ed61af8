// Lane C: a barrier gate at z = 30 whose volume reaches from z = 12 to z = 36. Anything coming in
// lifts the striped arm ("Enter"); anything leaving sets "Exit"; 3 s after each leave both clear
// and the arm drops.
#include "HazardsPlay.h"

namespace {

using test::json;

constexpr const char* kGate = "BarrierGate";
constexpr const char* kArm = "BarrierGate/Arm";

class Gate : public test::HazardsPlay {
 protected:
  json param(const char* name) { return get(kGate, "Animator", "parameters")[name]; }
  float armLift() { return object(kArm)["euler"][2]; }
  // Drives through the gate until something of the truck has left its volume; the real time then.
  double driveThrough() {
    toLane(test::kLaneC);
    driveUntil(60, [&] { return param("Exit") == true; });
    return realTime();
  }
};

TEST_F(Gate, TheArmLiftsForTheTruckAndDropsThreeSecondsAfterItLeaves) {
  EXPECT_EQ(param("Enter"), false);
  EXPECT_NEAR(armLift(), 0.f, 0.01f);
  toLane(test::kLaneC);
  driveUntil(20, [&] { return param("Enter") == true; });
  EXPECT_EQ(param("Enter"), true);
  EXPECT_EQ(param("Exit"), false);
  drive(0, 1);
  seconds(2);
  EXPECT_NEAR(armLift(), 80.f, 0.5f) << "lifted within its 1.5 s clip";

  driveUntil(60, [&] { return param("Exit") == true; });
  ASSERT_EQ(param("Exit"), true);
  seconds(2.9);
  EXPECT_EQ(param("Enter"), true);
  EXPECT_NEAR(armLift(), 80.f, 0.5f);
  seconds(0.2);
  EXPECT_EQ(param("Enter"), false);
  EXPECT_EQ(param("Exit"), false);
  seconds(1.6);
  EXPECT_NEAR(armLift(), 0.f, 0.5f) << "dropped again";
}

TEST_F(Gate, AGateEnteredAgainWithinThreeSecondsIsStillClearedAtTheirEnd) {
  driveThrough();
  drive(0, 1);
  seconds(1);
  teleport("Crate", test::kLaneC, 1.5f, 20);  // a loose box drops into the volume: it counts too
  seconds(1.8);
  EXPECT_EQ(param("Enter"), true);
  seconds(0.3);
  EXPECT_EQ(param("Enter"), false) << "cleared although the box lies inside";
  EXPECT_EQ(param("Exit"), false);
}

}  // namespace
