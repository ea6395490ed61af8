// The checkpoints, driven through as a player would: one marker shown at a time, the chime on
// every reach, the last one staying, and nothing but the truck counting.
#include "RoutePlay.h"

namespace {

using test::json;
using Shown = std::vector<bool>;

class Checkpoints : public test::RoutePlay {
 protected:
  int index() { return get(test::kList, "CylinderScript", "i"); }
};

TEST_F(Checkpoints, DrivingThroughAllThreeChimesThreeTimesAndLeavesOnlyTheLastShown) {
  EXPECT_EQ(shown(), (Shown{true, false, false}));
  std::vector<Shown> seen{shown()};
  int sounds = 0;
  for (int i = 0; i < 2000 && truck()["position"][2].get<float>() < 33.f; ++i) {
    drive(truck()["speed"].get<float>() < 20.f ? 0.6f : 0.f, 0);
    steps(2);
    sounds += chimes();
    if (shown() != seen.back()) seen.push_back(shown());
  }
  drive(0, 1);
  seconds(1.5);
  sounds += chimes();
  EXPECT_EQ(seen, (std::vector<Shown>{{true, false, false}, {false, true, false}, {false, false, true}}));
  EXPECT_EQ(sounds, 3) << "the last marker chimes too";
  EXPECT_EQ(index(), 2);
  EXPECT_EQ(get(test::kList, "CylinderScript", "isTrigger"), false);
}

TEST_F(Checkpoints, ReenteringTheLastChimesAgainAndChangesNothingElse) {
  driveThrough(33);
  ASSERT_EQ(index(), 2);
  chimes();
  teleport("Truck", 0, test::kTruckRestY, 20);  // back before the last marker, then through it again
  seconds(1);
  driveThrough(34);
  EXPECT_EQ(chimes(), 1);
  EXPECT_EQ(index(), 2);
  EXPECT_EQ(shown(), (Shown{false, false, true}));
}

TEST_F(Checkpoints, CargoAndAnimalsPassingAMarkerDoNothing) {
  const std::vector<json> cargo = send({{"cmd", "find"}, {"tag", "Assests"}})["paths"];
  ASSERT_FALSE(cargo.empty());
  for (const std::string& passer : {cargo.front().get<std::string>(), std::string("Zebra")}) {
    SCOPED_TRACE(passer);
    teleport(passer, 0, 1.5f, 0);  // dropped into the shown marker's volume
    seconds(1);
    teleport(passer, -12, 1.5f, -12);
    seconds(0.5);
  }
  EXPECT_EQ(chimes(), 0);
  EXPECT_EQ(index(), 0);
  EXPECT_EQ(shown(), (Shown{true, false, false}));
}

TEST_F(Checkpoints, AnyShownMarkerAdvancesTheListWhateverItsPlace) {
  // The scene shows the third marker beside the first: reaching it counts as the next reach.
  host_->runtime().findPath(marker(3))->setActive(true);
  teleport("Truck", 0, test::kTruckRestY, 20);
  seconds(1);
  driveThrough(33);
  EXPECT_EQ(chimes(), 1);
  EXPECT_EQ(index(), 1);
  EXPECT_EQ(shown(), (Shown{false, true, true}));
}

TEST_F(Checkpoints, TwoPlayerBodiesArrivingInOneStepAdvanceOneMarker) {
  const std::vector<std::string> cargo = send({{"cmd", "find"}, {"tag", "Assests"}})["paths"];
  ASSERT_FALSE(cargo.empty());
  const std::string item = cargo.front();
  host_->runtime().findPath(item)->setTag("Player");
  teleport("Truck", 0, test::kTruckRestY, 0);  // both enter the first marker in the same step
  teleport(item, 2.2f, 1, 0);
  seconds(0.5);
  EXPECT_EQ(index(), 1);
  EXPECT_EQ(chimes(), 1);
  EXPECT_EQ(shown(), (Shown{false, true, false}));
}

}  // namespace
