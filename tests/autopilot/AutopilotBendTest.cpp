// The autopilot's test level: a quarter-circle bend between fences with a stand-in mine where
// the line through the bend runs. With the test rules (which name the stand-in's tag) the
// truck goes round it; with the game's own rules it drives over it, which shows it stands on
// the line.
#include "AutopilotFixture.h"

namespace test {
namespace {

struct BendPlay {
  tools::PlayReport report;
  int touches = -1;
};

class AutopilotOnABend : public PilotedPlay {
 protected:
  AutopilotOnABend() : PilotedPlay(kCurveContent) {}
  BendPlay playTheBend(bool testRules) {
    tools::Autopilot pilot(testRules ? tools::AutopilotRules::load() : tools::AutopilotRules::builtIn());
    start(pilot, 0);
    BendPlay play;
    engine::SceneObject* mine = rt().find("StandInMine");
    if (!mine) return play;
    const engine::Handle<PlayerTouches> watch(&mine->addComponent<PlayerTouches>());
    playOut(pilot);
    play.report = pilot.report();
    play.touches = watch ? watch->touches : -1;
    return play;
  }
};

TEST_F(AutopilotOnABend, GoesRoundTheMineOnItsLineAndParks) {
  const BendPlay play = playTheBend(true);
  EXPECT_TRUE(play.report.completed()) << play.report.json().dump();
  EXPECT_EQ(play.touches, 0);
  EXPECT_GT(play.report.timeLeft, 0);
  EXPECT_LE(play.report.itemsDropped, 2);
  EXPECT_LE(play.report.maxLateral, 2.5 * 1.2) << "sandbags stay on the bed at 2.5 m/s²";
}

TEST_F(AutopilotOnABend, WithoutTheRuleThatNamesItTheTruckDrivesOverIt) {
  const BendPlay play = playTheBend(false);
  EXPECT_GT(play.touches, 0) << "the stand-in is not on the line through the bend";
}

}  // namespace
}  // namespace test
