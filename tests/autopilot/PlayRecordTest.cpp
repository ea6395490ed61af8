// Recorded plays: a play of level 1 written down and played back ends in the same state to the
// bit; a record with other inputs does not; broken files are refused with a message that names
// the file.
#include <fstream>
#include <iterator>
#include <vector>

#include "AutopilotFixture.h"
#include "tools/autopilot/AutopilotPlay.h"
#include "tools/autopilot/PlayRecord.h"

namespace test {
namespace {

using tools::PlayRecord;
using tools::RecordError;

// Played on the game's host seeded 7, as `supplyrun autopilot --seed 7 --record` plays.
class RecordedPlay : public ScenePlay {
 protected:
  RecordedPlay() : ScenePlay("", -1, 7) {}
};

TEST_F(RecordedPlay, ReplaysToTheSameEnd) {
  const auto file = data_ / "level1.rec";
  const tools::PlayReport played = tools::playWithAutopilot(*host_, {1, 0, 7, file});
  ASSERT_TRUE(played.completed()) << played.json().dump();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_LT(std::filesystem::file_size(file), 256 * 1024) << "a small file: a level's play of 80 s takes about 70 KiB";

  endGame();  // the record is played back in a game of its own
  const PlayRecord record = PlayRecord::load(file);
  EXPECT_EQ(record.seed, 7u);
  EXPECT_EQ(record.level, 1);
  EXPECT_EQ(record.reason, 0);
  const tools::ReplayResult replay = tools::replayHeadless({}, record);
  EXPECT_TRUE(replay.same) << replay.difference;
  EXPECT_TRUE(replay.report.completed());
  EXPECT_EQ(replay.report.timeLeft, played.timeLeft);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(replay.report.position[i], played.position[i]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(replay.report.rotation[i], played.rotation[i]);

  // Played back with the steering of a stretch turned hard left, it ends elsewhere.
  PlayRecord swerved = record;
  std::size_t steps = 0;
  for (tools::RecordedFrame& f : swerved.frames)
    for (game::DriveInput& in : f.steps)
      if (in.throttle > 0 && ++steps < 100) in.steer = -1;
  const tools::ReplayResult other = tools::replayHeadless({}, swerved);
  EXPECT_FALSE(other.same);
  EXPECT_FALSE(other.difference.empty());
}

// Binary mode keeps the bytes as they are on disk; a file that cannot be opened gives an empty
// vector.
std::vector<char> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// anything loads it.
void write(const std::filesystem::path& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

TEST(RecordFiles, BrokenOnesAreRefusedNamingTheFile) {
  engine::test::TempDir folder;
  PlayRecord record;
  record.seed = 3, record.level = 2, record.truck = 1, record.reason = 0;
  for (int i = 0; i < 50; ++i) record.frames.push_back({0.02f, {}, {}, {{0.5f, 0, 0.1f * float(i % 7), false}}});
  record.frames[3].pressedDuring = {"Canvas/IntroductionPanel/OkButton"};
  const auto good = folder.path() / "good.rec";
  record.save(good);
  const PlayRecord back = PlayRecord::load(good);
  ASSERT_EQ(back.frames.size(), 50u);
  EXPECT_EQ(back.frames[3].pressedDuring, record.frames[3].pressedDuring);
  EXPECT_EQ(back.frames[13].steps[0].steer, record.frames[13].steps[0].steer);

  const std::vector<char> bytes = bytesOf(good);
  const struct {
    const char* name;
    std::vector<char> content;
    const char* says;
  } cases[] = {
      {"truncated.rec", {bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2)}, "truncated"},
      {"corrupt.rec", [&] { auto b = bytes; b[b.size() / 2] ^= 0x5a; return b; }(), "corrupt"},
      {"version.rec", [&] { auto b = bytes; b[8] = 9; return b; }(), "version 9"},
      {"text.rec", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a Supply Run play record"},
      {"longer.rec", [&] { auto b = bytes; b.push_back(0); return b; }(), "corrupt"},
  };
  for (const auto& c : cases) {
    const auto file = folder.path() / c.name;
    write(file, c.content);
    try {
      PlayRecord::load(file);
      ADD_FAILURE() << c.name << " was read";
    } catch (const RecordError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
  EXPECT_THROW(PlayRecord::load(folder.path() / "missing.rec"), RecordError);
}

}  // namespace
}  // namespace test
