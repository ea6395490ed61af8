// `supplyrun autopilot` and `--replay` as a player or CI runs them: a JSON line a play, and for
// anything it cannot do a message saying what is wrong and a status other than 0, at once.
#include <nlohmann/json.hpp>
#include <sstream>

#include "AutopilotFixture.h"

namespace test {
namespace {

TEST(AutopilotCommand, PrintsAJsonLineAPlayAndSucceedsWhenAllComplete) {
  const ProgramRun run = runProgram("autopilot --level 4 --truck 3 --seed 4 --pace fast --json");
  EXPECT_EQ(run.status, 0) << run.output;
  std::istringstream lines(run.output);
  nlohmann::json play;
  // The output mixes both streams and ends with a table, so only lines opening with a brace are
  // parsed, and the last one wins. With no such line `play` stays null and the assertion below
  // stops the test.
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line.front() == '{') play = nlohmann::json::parse(line);
  ASSERT_TRUE(play.is_object()) << run.output;
  // contains() is asked first because indexing a non-const json object with a missing key would
  // insert a null instead of reporting it.
  for (const char* field : {"level", "truck", "outcome", "reason", "gameSeconds", "timeLeft", "itemsDropped", "distance",
                            "maxLateralAccel", "backups", "wallSeconds", "pace", "countdownUsed"})
    EXPECT_TRUE(play.contains(field)) << field;
  EXPECT_EQ(play["level"], 4);
  EXPECT_EQ(play["truck"], 3);
  EXPECT_EQ(play["seed"], 4);
  EXPECT_EQ(play["outcome"], "completed");
  EXPECT_EQ(play["pace"], "fast");
  // The figure is a share of the countdown, so 0.8 used leaves the fifth; the lower bound catches
  // a value that was never filled in.
  EXPECT_GT(play["countdownUsed"].get<double>(), 0.1);
  EXPECT_LE(play["countdownUsed"].get<double>(), 0.8) << "a play keeps a fifth of its countdown";
  EXPECT_NE(run.output.find("1 of 1 plays completed"), std::string::npos) << "the closing table";
}

TEST(AutopilotCommand, BadInputSaysWhatIsWrong) {
  engine::test::TempDir folder;
  const std::string missing = (folder.path() / "none.rec").string();
  const struct {
    std::string arguments;
    const char* says;
  } cases[] = {
      {"autopilot --level 13", "no level 13"},
      {"autopilot --truck 7", "no truck 7"},
      {"autopilot --level first", "--level needs a number or all"},
      {"autopilot --pace reckless", "--pace needs careful or fast"},
      {"autopilot --level all --record " + missing, "--record writes one play"},
      {"autopilot --replay " + missing, missing.c_str()},
      {"--replay " + missing, "no such play record"},
      {"autopilot --content " + kBlockedContent.string(), "no navmesh path reaches the goal"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runProgram(c.arguments);
    EXPECT_NE(run.status, 0) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

}  // namespace
}  // namespace test
