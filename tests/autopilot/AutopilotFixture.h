#pragma once
// The autopilot's tests: plays on the game's host through ScenePlay, on the game's content or
// the autopilot's own test levels (tests/autopilot/content: a bend with a stand-in mine;
// tests/autopilot/blocked: the same with the road fenced off; tests/autopilot/launcher: a
// launcher firing across the road), and the real program run from the command line.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "../support/ScenePlay.h"
#include "engine/physics/Collider.h"
#include "game/foundations/SaveState.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/AutopilotPlay.h"

namespace test {

inline const std::filesystem::path kCurveContent = SR_SOURCE_DIR "/tests/autopilot/content";
inline const std::filesystem::path kBlockedContent = SR_SOURCE_DIR "/tests/autopilot/blocked";
inline const std::filesystem::path kLauncherContent = SR_SOURCE_DIR "/tests/autopilot/launcher";

// Counts the truck's "Player" colliders coming into its object's trigger: a hazard the pilot touched.
class PlayerTouches : public engine::Component {
  SR_COMPONENT(PlayerTouches)
 public:
  int touches = 0;
  void OnTriggerEnter(engine::Collider& other) override { touches += other.gameObject().compareTag("Player") ? 1 : 0; }
  static void reflect(engine::TypeBuilder<PlayerTouches>&) {}
};

// The autopilot at the wheel of the host's truck, a frame of one physics step at a time.
class PilotedPlay : public ScenePlay {
 protected:
  explicit PilotedPlay(const std::filesystem::path& content = {}, std::uint64_t seed = 1)
      : ScenePlay(content.string(), -1, seed) {}
  // The level and truck chosen as the menu chooses them, the pilot at the wheel and the level
  // scene loaded through its first frame (the level's set-up switches its objects on).
  void start(tools::Autopilot& pilot, int truck, int level = 1) {
    game::save::setLevel(level);
    game::save::setCurrentSelectedCar(truck);
    host_->runtime().addSystem(pilot);
    host_->loadScene(tools::kLevelScene);
    for (int i = 0; i < 600 && host_->sceneLoading(); ++i) host_->frame(0.02f);
    host_->frame(0.02f);
  }
  // Frames until the play ends (or a limit far past any play's own).
  void playOut(const tools::Autopilot& pilot) {
    for (int i = 0; i < 20'000 && !pilot.finished(); ++i) host_->frame(0.02f);
  }
  engine::Runtime& rt() { return host_->runtime(); }
};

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
