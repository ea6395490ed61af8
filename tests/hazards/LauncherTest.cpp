// Lane B: a launcher 12 m to the right of the lane at z = 40 fires across it; it hears the truck
// from z = 8 to z = 32. The siren lasts 3 s; then the missile flies 20 m a second of game time
// for as long as the launch roar plays (real time), and is gone.
#include <cmath>

#include "HazardsPlay.h"

namespace {

using test::json;

constexpr const char* kLauncher = "MissileLauncher";
constexpr const char* kMissile = "MissileLauncher/Missile";
constexpr const char* kSiren = "audio/launcher_siren.wav";
constexpr const char* kTwoSeconds = "audio/engine_idle.wav";  // 2 s long

class Launcher : public test::HazardsPlay {
 protected:
  float missileX() { return object(kMissile)["position"][0]; }
  bool missileThere() { return object(kMissile)["exists"]; }
  // Steps until the missile is gone (or `limit` real seconds), noting its last place and the
  // launch sounds on the way.
  float flightUntilGone(double limit, std::vector<json>* launches = nullptr) {
    const float start = missileX();
    float last = start;
    for (int i = 0; i < int(limit * 50); ++i) {
      steps(1);
      for (const json& e : events("sound"))
        if (launches && e["clip"] == get(kLauncher, "MissileFireScirpt", "fire")) launches->push_back(e);
      if (!missileThere()) break;
      last = missileX();
    }
    return start - last;  // it flies toward -X
  }
};

TEST_F(Launcher, OnlyThePlayerStartsIt) {
  teleport("Crate", test::kLaneB, 2, 20);
  seconds(5);
  EXPECT_EQ(get(kLauncher, "AudioSource", "enabled"), false);
  EXPECT_FALSE(has(sounds(), kSiren));
  EXPECT_NEAR(missileX(), 51.6f, 0.01f) << "a launcher left alone never fires";
}

TEST_F(Launcher, TheTruckDrivingInSetsOffTheSirenThenTheMissileFliesAndIsGone) {
  toLane(test::kLaneB);
  driveUntil(20, [&] { return get(kLauncher, "AudioSource", "enabled") == true; });
  drive(0, 1);
  EXPECT_TRUE(has(sounds(), kSiren));
  EXPECT_EQ(get(kLauncher, "MissileFireScirpt", "fireMissile"), false);
  seconds(3.1);
  EXPECT_EQ(get(kLauncher, "MissileFireScirpt", "fireMissile"), true) << "launched when the siren has played";
  const float before = missileX();
  seconds(1);
  EXPECT_NEAR(before - missileX(), 20.f, 0.5f) << "20 m a second along its own facing";
  seconds(3);
  EXPECT_FALSE(missileThere());
  EXPECT_EQ(get(kLauncher, "MissileFireScirpt", "enabled"), false);
  EXPECT_EQ(get(kLauncher, "MissileFireScirpt", "fireMissile"), false);
}

// The truck put into the volume in one step: one entry, one flight.
TEST_F(Launcher, ATwoSecondLaunchSoundCarriesTheMissileFortyMetresAtFullSpeedAndTwentyAtHalf) {
  const struct {
    float timeScale, metres;
  } cases[] = {{1.f, 40.f}, {0.5f, 20.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeScale);
    send({{"cmd", "load"}, {"scene", 0}});
    set(kLauncher, "MissileFireScirpt", "fire", kTwoSeconds);
    engine::Time::setTimeScale(c.timeScale);  // as a mine leaves it
    teleport("Truck", test::kLaneB, 1.05f, 20);
    steps(2);
    ASSERT_EQ(get(kLauncher, "AudioSource", "enabled"), true);
    EXPECT_NEAR(flightUntilGone(12), c.metres, 0.6f);
  }
}

TEST_F(Launcher, ASecondEntryDuringTheWarningLengthensTheFlight) {
  set(kLauncher, "MissileFireScirpt", "fire", kTwoSeconds);
  teleport("Truck", test::kLaneB, 1.05f, 20);
  seconds(1.5);
  teleport("Truck", test::kLaneB, 1.05f, -20);
  steps(2);
  teleport("Truck", test::kLaneB, 1.05f, 20);  // a second launch step, due 3 s from now
  std::vector<json> launches;
  const float metres = flightUntilGone(12, &launches);
  // Each entry schedules its own launch step.
  std::vector<double> at;
  for (const json& e : launches)
    if (at.empty() || e["t"].get<double>() > at.back() + 0.5) at.push_back(e["t"]);
  ASSERT_EQ(at.size(), 2u) << "the launch sound starts again from its beginning";
  const double flight = at[1] - at[0] + 2.0;
  EXPECT_NEAR(metres, 20.f * float(flight), 0.6f);
  EXPECT_GT(metres, 40.f + 20.f);
}

}  // namespace
