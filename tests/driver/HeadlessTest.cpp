// The headless run takes --level and --truck as the window does.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../support/DriverProcess.h"

namespace test {
namespace {

// A status of -1 means the program could not be started or did not exit by itself, so neither can
// pass for success.
struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs the program through the shell, which splits the arguments and joins standard error to the
// pipe, so refusal messages can be searched for in the output.
Outcome supplyrun(const std::string& args) {
  Outcome run;
  FILE* pipe = popen((SR_BINARY_DIR "/app/supplyrun " + args + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // Reads until the pipe is at its end, before pclose waits for the program.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  // pclose returns a wait status, not the exit code: on Linux an exit code of 3 arrives as 768,
  // and WEXITSTATUS takes the 3 out.
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(Headless, LevelAndTruckStartThatLevelAsInTheWindow) {
  const std::string data = freshDataDir();
  const Outcome run = supplyrun("--headless --level 6 --truck 2 --frames 3 --data-dir " + data);
  std::filesystem::remove_all(data);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("in scene 1"), std::string::npos) << run.output;
}

TEST(Headless, OutOfRangeLevelOrTruckIsRefusedWithAMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"--level 13", "--level needs a level from 1 to 12"},
      {"--level 0", "--level needs a level from 1 to 12"},
      {"--level 3 --truck 4", "--truck needs a truck from 0 to 3"},
      {"--data-dir --seed 3", "--data-dir needs a path"},
      {"--thumbnails --level 2", "--thumbnails needs a folder"},
      {"--level --truck 1", "--level needs a level from 1 to 12"},
      {"--version x", "--version takes no other argument"},
      {"extra", "unknown argument 'extra'"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome run = supplyrun(std::string("--headless --frames 1 ") + args);
    EXPECT_NE(run.status, 0) << args;
    EXPECT_NE(run.output.find(message), std::string::npos) << args << ": " << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists("--seed")) << "no folder named after the next option";
}

}  // namespace
}  // namespace test
