#pragma once
// The autopilot's tests: headless hosts on the game's content or the autopilot's own test
// levels (tests/autopilot/content: a bend with a stand-in mine; tests/autopilot/blocked: the
// same with the road fenced off), and the real program run from the command line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>

#include "app/LaunchOptions.h"

namespace test {

inline const std::filesystem::path kCurveContent = SR_SOURCE_DIR "/tests/autopilot/content";
inline const std::filesystem::path kBlockedContent = SR_SOURCE_DIR "/tests/autopilot/blocked";

// A folder of its own, gone with the fixture.
struct TempFolder {
  TempFolder() {
    char tmpl[] = "/tmp/supplyrun-autopilot-test-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

inline app::LaunchOptions headless(const std::filesystem::path& content = {}) {
  app::LaunchOptions o;
  o.headless = true;
  o.contentDir = content;
  return o;
}

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output and error together
};

// `supplyrun` with these arguments, to its end.
inline ProgramRun runProgram(const std::string& arguments) {
  ProgramRun run;
  const std::string command = "ALSOFT_DRIVERS=null " SR_BINARY_DIR "/app/supplyrun " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace test
