#pragma once
// A recorded play: the seed, level and truck it started with, and for every frame its length,
// the on-screen buttons pressed before and during it and the driving input of each physics
// step, then how the play ended (outcome and the truck's pose, to the bit). A small binary
// file with a version, its length and a checksum; anything else is refused with a message
// that names the file.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/vehicle/DriveInput.h"

namespace tools {

struct RecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RecordedFrame {
  float dt = 0;
  std::vector<std::string> pressedBefore;  // between the last frame and this one (a player's taps)
  std::vector<std::string> pressedDuring;  // in the frame's input phase (the autopilot's taps)
  std::vector<game::DriveInput> steps;     // the input each physics step of the frame read
};

struct PlayRecord {
  static constexpr std::uint32_t kVersion = 1;

  std::uint64_t seed = 0;
  int level = 0;  // 0: the play started at the menu
  int truck = 0;
  std::vector<RecordedFrame> frames;
  // The end.
  int reason = -1;
  float position[3] = {0, 0, 0}, rotation[4] = {0, 0, 0, 1};
  int timeLeft = 0;

  void save(const std::filesystem::path& file) const;  // throws RecordError
  static PlayRecord load(const std::filesystem::path& file);  // throws RecordError
};

}  // namespace tools
