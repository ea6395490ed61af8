// The hazards where the levels place them: level 2's mine field on the straight road, level 8's
// gate and launcher, driven as a player drives them from the level's start.
#include "../level/LevelFixture.h"
#include "game/objectives/ObjectiveTypes.h"

namespace test {
namespace {

const std::string kWarning = std::string(kPanels) + "GamePlayPanel/MinesWarning";

class LevelHazards : public LevelPlay {
 protected:
  LevelHazards() { game::registerObjectiveTypes(); }
  json truck() { return send({{"cmd", "vehicle"}}); }
  // Straight on along +Z at about 20 km/h; `watch` sees every reading and may stop the drive.
  template <class Watch> void driveOn(float untilZ, Watch watch) {
    for (int i = 0; i < 3000; ++i) {
      const json t = truck();
      if (t["position"][2].get<float>() > untilZ || watch()) break;
      const float speed = t["speed"];
      send({{"cmd", "drive"}, {"throttle", speed > 20.f ? 0.f : 0.6f}, {"brake", speed > 20.f ? 0.3f : 0.f}, {"steer", 0}});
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

TEST_F(LevelHazards, LevelTwosMineFieldWarnsThenBlowsUpATruckDrivingStraightThrough) {
  playLevel(2);
  startPlaying();
  const std::vector<std::string> mines = send({{"cmd", "find"}, {"component", "MinesScript"}})["paths"];
  std::size_t onLevel2 = 0;
  for (const std::string& p : mines) onLevel2 += p.rfind("Level2/", 0) == 0;
  EXPECT_GE(onLevel2, 5u);
  EXPECT_LE(onLevel2, 8u);
  EXPECT_FALSE(active(kWarning)) << "off at start";

  bool warned = false, blown = false;
  driveOn(150, [&] {
    warned = warned || active(kWarning);
    return (blown = heard("audio/mine_click.wav"));
  });
  EXPECT_TRUE(warned) << "the sign showed before the mine";
  EXPECT_TRUE(active(kWarning)) << "and stays while the truck is in the field";
  ASSERT_TRUE(blown) << "the straight line crosses a mine: the field must be woven through";
  EXPECT_EQ(gm("isGame"), false);
  EXPECT_EQ(get("Level2/Hazards/DistantFiring", "AudioSource", "enabled"), true) << "the ambience came on on the way";
  wait(6.5);
  EXPECT_TRUE(panel("LevelFailedPanel"));
  EXPECT_TRUE(active(std::string(kPanels) + "LevelFailedPanel/FailMessage2"));
}

TEST_F(LevelHazards, LevelEightsGateOpensAndItsLauncherFiresAtTheTruck) {
  playLevel(8);
  startPlaying();
  bool lifted = false, fired = false;
  driveOn(140, [&] {
    lifted = lifted || get("Level8/Hazards/BarrierGate", "Animator", "parameters")["Enter"] == true;
    fired = fired || get("Level8/Hazards/MissileLauncher", "MissileFireScirpt", "fireMissile") == true;
    return false;
  });
  EXPECT_TRUE(lifted);
  EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace test
