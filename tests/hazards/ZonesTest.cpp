// Lane D: two overlapping warning zones (z -5..15 and 5..25) sharing the "mines ahead" image, and
// an ambience zone (z 64..76) whose distant firing is switched on for good.
#include "HazardsPlay.h"

namespace {

using test::json;

constexpr const char* kAmbience = "AmbienceZone";
constexpr float kFront = 2.6f, kTail = 2.4f;  // the truck's ends from its origin

class Zones : public test::HazardsPlay {};

TEST_F(Zones, TheWarningFollowsTheTruckInAndGoesAsSoonAsAPlayerBodyLeavesAZone) {
  struct Change {
    bool shown;
    float z;
  };
  const auto drive = [&] {
    std::vector<Change> seen{{active(test::kWarning), truckZ()}};
    driveUntil(40, [&] {
      const bool now = active(test::kWarning);
      if (now != seen.back().shown) seen.push_back({now, truckZ()});
      return false;
    });
    return seen;
  };
  toLane(test::kLaneD);
  EXPECT_FALSE(active(test::kWarning)) << "off at start";
  std::vector<Change> seen = drive();
  ASSERT_EQ(seen.size(), 3u) << "on once, off once";
  EXPECT_NEAR(seen[1].z + kFront, -5.f, 0.8f) << "shown as the truck's front enters the first zone";
  EXPECT_NEAR(seen[2].z - kTail, 15.f, 0.8f) << "hidden as its tail leaves the first zone, all of it in the second";

  // A second "Player" body lying in the first zone shows the warning; the truck leaving that
  // zone hides it although the body is still inside.
  host_->runtime().find("Crate")->setTag("Player");
  teleport("Crate", test::kLaneD + 6, 0.6f, 0);
  toLane(test::kLaneD);
  ASSERT_TRUE(active(test::kWarning));
  seen = drive();
  ASSERT_EQ(seen.size(), 2u) << "off once, when the truck leaves the first zone";
  EXPECT_NEAR(seen[1].z - kTail, 15.f, 0.8f);
  EXPECT_NEAR(object("Crate")["position"][2].get<float>(), 0.f, 0.5f) << "the body still lies in the first zone";
}

TEST_F(Zones, TheAmbienceComesOnForTheTruckOnlyAndStaysOn) {
  teleport("Crate", test::kLaneD, 2, 70);
  seconds(1);
  EXPECT_EQ(get(kAmbience, "AudioSource", "enabled"), false) << "a loose box is not the truck";
  toLane(test::kLaneD);
  driveUntil(67, [] { return false; });
  seconds(0.5);
  EXPECT_EQ(get(kAmbience, "AudioSource", "enabled"), true);
  EXPECT_EQ(get(kAmbience, "AudioSource", "playing"), true);
  EXPECT_EQ(get(kAmbience, "AudioSource", "clip"), "audio/distant_firing.wav");
  driveUntil(95, [] { return false; });
  seconds(1);
  EXPECT_EQ(get(kAmbience, "AudioSource", "enabled"), true) << "nothing switches it off again";
}

}  // namespace
