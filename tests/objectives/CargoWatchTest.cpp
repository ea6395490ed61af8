// The cargo watch on the road: items dropped off the truck's bed onto the ground, by name.
#include "ObjectivesPlay.h"

namespace {

using test::json;

constexpr const char* kRoad = "Ground";
constexpr const char* kFailed = "Canvas/LevelFailedPanel";

class CargoWatch : public test::ObjectivesPlay {
 protected:
  // Off the side of the truck, a little above the road; it lands within the half second.
  void drop(const std::string& item) {
    teleport(item, 4.f + 1.2f * float(drops_++ % 5), 1.2f, -20);
    seconds(0.5);
  }
  json counted() { return get(kRoad, "AssestsScript", "name"); }
  std::string item(int i) { return cargo().at(std::size_t(i)); }
  std::string itemName(int i) {
    const std::string path = item(i);
    return path.substr(path.rfind('/') + 1);
  }
  int drops_ = 0;
};

TEST_F(CargoWatch, TwoDropsGoOnAndAThirdDifferentItemFailsOneSecondLater) {
  playing(true);
  seconds(1);
  EXPECT_EQ(counted(), json::array()) << "items lying on the bed count nothing";
  drop(item(0));
  drop(item(1));
  EXPECT_EQ(counted(), (json{itemName(0), itemName(1)}));
  EXPECT_EQ(gm("isGame"), true);
  drop(item(0));  // the same item bouncing again
  EXPECT_EQ(counted().size(), 2u);
  EXPECT_EQ(gm("isGame"), true);

  teleport(item(2), 9, 1.2f, -20);
  for (int i = 0; i < 50 && counted().size() < 3; ++i) steps(1);
  ASSERT_EQ(counted().size(), 3u);
  EXPECT_EQ(gm("isGame"), false);
  EXPECT_EQ(get("Truck", "VehicleController", "enabled"), false);
  EXPECT_EQ(get("Main Camera", "FollowCamera", "enabled"), false);
  seconds(0.9);
  EXPECT_FALSE(active(kFailed));
  seconds(0.2);
  EXPECT_TRUE(active(kFailed));
  EXPECT_TRUE(active(std::string(kFailed) + "/FailMessage1"));
  EXPECT_FALSE(active(std::string(kFailed) + "/FailMessage3"));
}

TEST_F(CargoWatch, DropsWhileNoPlayRunsAreNotRemembered) {
  drop(item(0));
  drop(item(1));
  drop(item(2));
  EXPECT_EQ(counted(), json::array());
  playing(true);
  drop(item(1));  // landing again while the play runs: it counts now
  EXPECT_EQ(counted(), (json{itemName(1)}));
  seconds(1.5);
  EXPECT_FALSE(active(kFailed));
}

TEST_F(CargoWatch, AFailureAlreadyShownIsNotReportedTwice) {
  playing(true);
  drop(item(0));
  drop(item(1));
  teleport(item(2), 9, 1.2f, -20);
  for (int i = 0; i < 50 && counted().size() < 3; ++i) steps(1);
  ASSERT_EQ(counted().size(), 3u);
  send({{"cmd", "call"}, {"path", test::kGm}, {"component", "GameManager"}, {"method", "Levelfailed"}, {"args", {3}}});
  ASSERT_TRUE(active(kFailed));
  seconds(1.5);
  EXPECT_FALSE(active(std::string(kFailed) + "/FailMessage1"));
  EXPECT_TRUE(active(std::string(kFailed) + "/FailMessage3"));
}

}  // namespace
