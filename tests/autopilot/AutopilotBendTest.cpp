// The autopilot's test level: a quarter-circle bend between fences with a stand-in mine where
// the line through the bend runs. With the test rules (which name the stand-in's tag) the
// truck goes round it; with the game's own rules it drives over it, which shows it stands on
// the line.
#include "AutopilotFixture.h"
#include "app/GameHost.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/foundations/SaveState.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/AutopilotPlay.h"

namespace test {
namespace {

// Counts the truck's colliders coming into the stand-in's trigger.
class TouchWatch : public engine::Component {
  SR_COMPONENT(TouchWatch)
 public:
  int touches = 0;
  void OnTriggerEnter(engine::Collider& other) override { touches += other.gameObject().compareTag("Player") ? 1 : 0; }
  static void reflect(engine::TypeBuilder<TouchWatch>&) {}
};

struct BendPlay {
  tools::PlayReport report;
  int touches = -1;
};

BendPlay playTheBend(bool testRules, int truck = 0) {
  TempFolder data;
  app::LaunchOptions o = headless(kCurveContent);
  o.dataDir = data.path;
  o.seed = 1;
  app::GameHost host(o);
  host.setWaitForLoads(true);
  game::save::setLevel(1);
  game::save::setCurrentSelectedCar(truck);
  tools::Autopilot pilot(testRules ? tools::AutopilotRules::load() : tools::AutopilotRules::builtIn());
  host.runtime().addSystem(pilot);
  host.loadScene(tools::kLevelScene);
  for (int i = 0; i < 600 && host.sceneLoading(); ++i) host.frame(0.02f);
  host.frame(0.02f);  // the level's set-up switches its objects on
  BendPlay play;
  engine::SceneObject* mine = host.runtime().find("StandInMine");
  if (!mine) return play;
  const engine::Handle<TouchWatch> watch(&mine->addComponent<TouchWatch>());
  for (int i = 0; i < 20'000 && !pilot.finished(); ++i) host.frame(0.02f);
  play.report = pilot.report();
  play.touches = watch ? watch->touches : -1;
  return play;
}

TEST(AutopilotOnABend, GoesRoundTheMineOnItsLineAndParks) {
  const BendPlay play = playTheBend(true);
  EXPECT_TRUE(play.report.completed()) << play.report.json().dump();
  EXPECT_EQ(play.touches, 0);
  EXPECT_GT(play.report.timeLeft, 0);
  EXPECT_LE(play.report.itemsDropped, 2);
  EXPECT_LE(play.report.maxLateral, 2.5 * 1.2) << "sandbags stay on the bed at 2.5 m/s²";
}

TEST(AutopilotOnABend, WithoutTheRuleThatNamesItTheTruckDrivesOverIt) {
  const BendPlay play = playTheBend(false);
  EXPECT_GT(play.touches, 0) << "the stand-in is not on the line through the bend";
}

}  // namespace
}  // namespace test
