// The autopilot's launcher level: a straight road with a launcher on its right firing across it,
// its trigger on the way. Waiting out the launcher the truck stops short of the line of fire
// while the siren sounds and goes on once the missile has flown past; driving on regardless, the
// missile strikes it, which shows the launcher fires across its way in time.
#include "AutopilotFixture.h"
#include "engine/physics/Collision.h"

namespace test {
namespace {

// Counts the missile's strikes on the truck's colliders.
class MissileHits : public engine::Component {
  SR_COMPONENT(MissileHits)
 public:
  int hits = 0;
  void OnCollisionEnter(const engine::Collision& c) override {
    hits += c.gameObject && c.gameObject->compareTag("Player") ? 1 : 0;
  }
  static void reflect(engine::TypeBuilder<MissileHits>&) {}
};

struct LauncherPlay {
  tools::PlayReport report;
  int hits = -1;
  bool fired = false;  // the missile flew and is gone
};

class AutopilotAtALauncher : public PilotedPlay, public ::testing::WithParamInterface<int> {
 protected:
  AutopilotAtALauncher() : PilotedPlay(kLauncherContent) {}
  LauncherPlay playTheLauncher(bool waitOut, int truck) {
    tools::AutopilotRules rules = tools::AutopilotRules::builtIn();
    rules.launchers.wait = waitOut;
    tools::Autopilot pilot(rules);
    start(pilot, truck);
    LauncherPlay play;
    engine::SceneObject* missile = rt().findPath("Level1/MissileLauncher/Missile");
    if (!missile) return play;
    const engine::Handle<MissileHits> watch(&missile->addComponent<MissileHits>());
    int hits = 0;
    // Without the rule a struck truck may be thrown off the road: the strike is what counts.
    for (int i = 0; i < 20'000 && !pilot.finished() && (waitOut || hits == 0); ++i) {
      host_->frame(0.02f);
      hits = watch ? watch->hits : hits;
    }
    play.report = pilot.report();
    play.hits = hits;
    play.fired = !rt().findPath("Level1/MissileLauncher/Missile");
    return play;
  }
};

TEST_P(AutopilotAtALauncher, WaitsOutTheMissileAndParks) {
  const int truck = GetParam();
  const LauncherPlay play = playTheLauncher(true, truck);
  EXPECT_TRUE(play.report.completed()) << "truck " << truck << ": " << play.report.json().dump();
  EXPECT_EQ(play.hits, 0) << "truck " << truck;
  EXPECT_TRUE(play.fired) << "truck " << truck << ": the truck never woke the launcher";
  EXPECT_LE(play.report.itemsDropped, 2);
}
INSTANTIATE_TEST_SUITE_P(TwoTrucks, AutopilotAtALauncher, ::testing::Values(0, 2));

TEST_F(AutopilotAtALauncher, DrivingOnRegardlessTheMissileStrikesTheTruck) {
  const LauncherPlay play = playTheLauncher(false, 0);
  EXPECT_GT(play.hits, 0) << "the missile crosses the road before or after the truck: " << play.report.json().dump();
}

}  // namespace
}  // namespace test
