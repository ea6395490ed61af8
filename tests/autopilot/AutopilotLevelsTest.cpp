// Today's levels played to the end by the autopilot through the driver's "autopilot" request,
// each level with one of the trucks in turn (every level and every truck in the sweep).
#include <nlohmann/json.hpp>

#include "AutopilotFixture.h"
#include "app/GameHost.h"
#include "tools/driver/Driver.h"

namespace test {
namespace {

using nlohmann::json;

class DrivenLevel : public ::testing::TestWithParam<int> {
 protected:
  DrivenLevel() {
    app::LaunchOptions o = headless();
    o.dataDir = data.path;
    o.seed = 1;
    host = std::make_unique<app::GameHost>(o);
    driver = std::make_unique<tools::Driver>(*host);
  }
  json send(const json& request) { return driver->handle(request.dump()); }
  int pref(const std::string& key) { return send({{"cmd", "prefs.get"}, {"key", key}})["int"]; }

  TempFolder data;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<tools::Driver> driver;
};

TEST_P(DrivenLevel, CompletesWithTimeLeftAndTheLoadOnTheBed) {
  const int level = GetParam(), truck = (level - 1) % 4;
  const json play = send({{"cmd", "autopilot"}, {"level", level}, {"truck", truck}});
  ASSERT_EQ(play["ok"], true) << play.dump();
  EXPECT_EQ(play["outcome"], "completed") << play.dump();
  EXPECT_EQ(play["reason"], 0);
  EXPECT_EQ(play["level"], level);
  EXPECT_EQ(play["truck"], truck);
  EXPECT_GT(play["timeLeft"].get<int>(), 0) << play.dump();
  EXPECT_LE(play["itemsDropped"].get<int>(), 2) << play.dump();
  EXPECT_GT(play["distance"].get<double>(), 100);
  // The game agrees: the next level is open and the reward paid.
  EXPECT_EQ(pref("level" + std::to_string(level - 1)), 1);
  EXPECT_GT(pref("Cash"), 0);
  EXPECT_EQ(pref("Level"), level);
  EXPECT_EQ(pref("currentSelectedCar"), truck);
}

#ifdef SR_SANITIZED_BUILD
// Under the sanitizers a play costs about a minute: two levels, one with checkpoints and herds and
// one with camps, gates and a launcher, cover the autopilot's code; the release pass plays all.
INSTANTIATE_TEST_SUITE_P(TodaysLevels, DrivenLevel, ::testing::Values(1, 8));
#else
INSTANTIATE_TEST_SUITE_P(TodaysLevels, DrivenLevel, ::testing::Range(1, 13));
#endif

TEST_F(DrivenLevel, AChoiceTheGameDoesNotHaveIsRefused) {
  const struct {
    json request;
    const char* says;
  } cases[] = {
      {{{"cmd", "autopilot"}, {"level", 13}}, "no level 13"},
      {{{"cmd", "autopilot"}, {"level", 1}, {"truck", 9}}, "no truck 9"},
      {{{"cmd", "autopilot"}, {"level", "one"}}, "\"level\" must be a whole number"},
  };
  for (const auto& c : cases) {
    const json reply = send(c.request);
    EXPECT_EQ(reply["ok"], false) << c.request.dump();
    EXPECT_NE(reply.value("error", "").find(c.says), std::string::npos) << reply.dump();
  }
  // The driver goes on: a play after them runs.
  EXPECT_EQ(send({{"cmd", "autopilot"}, {"level", 1}})["outcome"], "completed");
}

}  // namespace
}  // namespace test
