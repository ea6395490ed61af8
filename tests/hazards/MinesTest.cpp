// Land mines on lane A: driven onto while a play runs, the first one slows the game, clicks,
// blows up, kills the truck and fails the level with reason 2; nothing else sets one off.
#include <filesystem>

#include "HazardsPlay.h"

namespace {

using test::json;

constexpr const char* kClick = "audio/mine_click.wav";  // 1 s long
constexpr const char* kBlast = "audio/explosion.wav";

class Mines : public test::HazardsPlay {
 protected:
  // Drives over lane A's two mines; true when one clicked on the way.
  bool driveOverTheMines() {
    bool clicked = false;
    driveUntil(32, [&] { return (clicked = clicked || has(sounds(), kClick)); });
    return clicked;
  }
  void reload() {
    send({{"cmd", "load"}, {"scene", 0}});
    set(test::kGm, "GameManager", "time", 9999);
    seconds(1);
    events();
  }
};

TEST_F(Mines, TheFirstMineDrivenOntoInPlayFiresOnceAndNoOtherPlayerBodyOrMineDoesAnything) {
  playing(true);
  std::vector<std::string> heard;
  driveUntil(32, [&] {
    for (const std::string& c : sounds()) heard.push_back(c);
    return has(heard, kClick);
  });
  ASSERT_TRUE(has(heard, kClick));
  EXPECT_EQ(gm("isGame"), false);
  EXPECT_EQ(time()["timeScale"], 0.5);
  // A second "Player" body drops into this mine; then the truck rolls on over the next one 4 m on.
  host_->runtime().find("Crate")->setTag("Player");
  teleport("Crate", 0, 2.5f, 20);
  for (int i = 0; i < 100 && truckZ() < 26; ++i) {
    drive(0.6f, 0);
    steps(2);
    for (const std::string& c : sounds()) heard.push_back(c);
  }
  EXPECT_GT(truckZ(), 24.f - 2.6f) << "the truck's front passed the second mine";
  seconds(3);
  for (const std::string& c : sounds()) heard.push_back(c);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), kClick), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), kBlast), 1);
}

TEST_F(Mines, NothingHappensBeforeThePlayRunsDuringPauseOrAfterAnOutcome) {
  EXPECT_FALSE(driveOverTheMines()) << "before the first dashboard press";
  EXPECT_EQ(time()["timeScale"], 1.0);

  toLane(test::kLaneA);
  playing(true);
  call(test::kGm, "GameManager", "GamePlayPanel_Function", {1});  // pause
  teleport("Truck", 0, 1.05f, 20);                                // onto the mine
  seconds(3);
  EXPECT_FALSE(has(sounds(), kClick)) << "during pause";

  reload();
  playing(true);
  call(test::kGm, "GameManager", "Levelfailed", {3});  // the countdown ran out
  EXPECT_FALSE(driveOverTheMines()) << "after an outcome";
  EXPECT_FALSE(active(std::string(test::kFailed) + "/FailMessage2"));
}

TEST_F(Mines, ObjectsNotTaggedPlayerPassOverAMineUnharmed) {
  playing(true);
  const std::vector<std::string> load = send({{"cmd", "find"}, {"tag", "Assests"}})["paths"];
  ASSERT_FALSE(load.empty());
  teleport(load.front(), 0, 1.5f, 20);  // a cargo item dropped onto the mine
  teleport("Crate", 0.2f, 2.5f, 24);    // a loose box onto the next one
  seconds(2);
  EXPECT_FALSE(has(sounds(), kClick));
  EXPECT_EQ(gm("isGame"), true);
  EXPECT_EQ(time()["timeScale"], 1.0);
}

// From each view the mine leaves the camera in, or puts it into, the fixed view.
TEST_F(Mines, TheCameraLeavesTheHoodAndWheelViewsForTheFixedOne) {
  const struct {
    int changes;  // presses of the view button from the chase view
    const char* before;
    const char* after;
  } cases[] = {{1, "hood", "fixed"}, {2, "wheel", "fixed"}, {0, "chase", "chase"}, {3, "fixed", "fixed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    reload();
    for (int i = 0; i < c.changes; ++i) changeView();
    seconds(1);  // the camera settles on its mount
    ASSERT_EQ(view(), c.before);
    playing(true);
    ASSERT_TRUE(driveOverTheMines());
    EXPECT_EQ(view(), c.after);
  }
}

// With a 1 s click at half speed: the blast 2 s of real time after the trigger, the failure 4 s
// after the blast, the truck's weight back 3 s after that.
TEST_F(Mines, TheFailureSequenceRunsInSlowMotion) {
  playing(true);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(driveOverTheMines());
  const double trigger = realTime();
  const auto until = [&](auto reached, double limit) {
    for (int i = 0; i < int(limit * 50) && !reached(); ++i) steps(1);
    return realTime() - trigger;
  };
  const double blast = until([&] { return has(sounds(), kBlast); }, 3);
  EXPECT_NEAR(blast, 2.0, 0.05);
  EXPECT_EQ(get("Truck", "Rigidbody", "mass"), 50.0);
  EXPECT_EQ(get("Truck", "VehicleController", "enabled"), false);
  const std::vector<std::string> sources = object("Truck/All Audio Sources")["children"];
  ASSERT_EQ(sources.size(), 7u);
  for (const std::string& s : sources) EXPECT_FALSE(active("Truck/All Audio Sources/" + s)) << s;

  const double failed = until([&] { return active(test::kFailed); }, 5);
  EXPECT_NEAR(failed - blast, 4.0, 0.05);
  EXPECT_TRUE(active(std::string(test::kFailed) + "/FailMessage2")) << "reason 2: a land mine";
  EXPECT_FALSE(active(std::string(test::kFailed) + "/FailMessage3"));
  EXPECT_EQ(get("Truck", "Rigidbody", "mass"), 50.0);

  const double reset = until([&] { return get("Truck", "Rigidbody", "mass") == 1500.0; }, 4);
  EXPECT_NEAR(reset - failed, 3.0, 0.05);
  const std::string log = ::testing::internal::GetCapturedStderr();
  // The blast's effect is its own template; until it is there, the mine says so once and goes on.
  if (!std::filesystem::exists(SR_SOURCE_DIR "/content/templates/explosion.json")) {
    const std::string line = "no explosion effect 'templates/explosion.json'";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "told once";
  }
}

}  // namespace
