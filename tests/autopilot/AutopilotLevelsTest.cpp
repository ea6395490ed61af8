// Today's levels played to the end by the autopilot through the driver's "autopilot" request,
// each level with one of the trucks in turn (every level and every truck in the sweep).
#include "AutopilotFixture.h"

namespace test {
namespace {

class DrivenLevel : public ScenePlay, public ::testing::WithParamInterface<int> {};

TEST_P(DrivenLevel, CompletesWithTimeLeftAndTheLoadOnTheBed) {
  const int level = GetParam(), truck = (level - 1) % 4;
  const json play = attempt({{"cmd", "autopilot"}, {"level", level}, {"truck", truck}});
  ASSERT_EQ(play["ok"], true) << play.dump();
  EXPECT_EQ(play["outcome"], "completed") << play.dump();
  EXPECT_EQ(play["reason"], 0);
  EXPECT_EQ(play["level"], level);
  EXPECT_EQ(play["truck"], truck);
  EXPECT_GT(play["timeLeft"].get<int>(), 0) << play.dump();
  EXPECT_LE(play["itemsDropped"].get<int>(), 2) << play.dump();
  EXPECT_GT(play["distance"].get<double>(), 100);
  // The game agrees: the next level is open and the reward paid.
  EXPECT_EQ(prefInt("level" + std::to_string(level - 1)), 1);
  EXPECT_GT(prefInt("Cash"), 0);
  EXPECT_EQ(prefInt("Level"), level);
  EXPECT_EQ(prefInt("currentSelectedCar"), truck);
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
    const json reply = attempt(c.request);
    EXPECT_EQ(reply["ok"], false) << c.request.dump();
    EXPECT_NE(reply.value("error", "").find(c.says), std::string::npos) << reply.dump();
  }
  // The driver goes on: a play after them runs.
  EXPECT_EQ(send({{"cmd", "autopilot"}, {"level", 1}})["outcome"], "completed");
}

}  // namespace
}  // namespace test
