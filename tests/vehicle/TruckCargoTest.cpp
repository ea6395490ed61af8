// Loose cargo on the bed: it rides through careful driving and goes over the side in a swerve.
#include <cmath>

#include "TestTrack.h"

namespace {

class Cargo : public test::TestTrack {
 protected:
  // Cargo boxes still on the bed: above it and within its outline, in the truck's own frame.
  int onBed() {
    engine::SceneObject* truck = host_->runtime().findPath("Truck");
    int n = 0;
    for (const char* box : {"Cargo1", "Cargo2", "Cargo3"}) {
      const engine::vec3 local = truck->inverseTransformPoint(position(box));
      n += (local.y > 0 && local.y < 1 && std::abs(local.x) < 1.2f && local.z > -2.5f && local.z < 0.9f) ? 1 : 0;
    }
    return n;
  }
};

TEST_F(Cargo, StaysOnTheBedInAGentleDriveRoundTheTrack) {
  seconds(1);
  ASSERT_EQ(onBed(), 3);
  drive(0.35f, 0, 0);
  seconds(8);
  drive(0.2f, 0, 0.5f);  // a wide bend, most of a circle
  seconds(14);
  drive(0, 0.4f, 0);
  seconds(6);
  EXPECT_GT(glm::length(position("Truck")), 30) << "it went somewhere";
  EXPECT_EQ(onBed(), 3);
}

TEST_F(Cargo, FallsOffInAHardSwerve) {
  seconds(1);
  drive(1, 0, 0);
  seconds(10);
  for (int i = 0; i < 3; ++i) {
    drive(1, 0, 1);
    seconds(1.2);
    drive(1, 0, -1);
    seconds(1.2);
  }
  drive(0, 1, 0);
  seconds(4);
  EXPECT_LT(onBed(), 3);
  EXPECT_EQ(send({{"cmd", "vehicle"}})["wheelsOnGround"], 4) << "the load went over the side, not the truck";
}

}  // namespace
