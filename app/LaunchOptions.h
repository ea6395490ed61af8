#pragma once
// What the command line asks of one run of the game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct LaunchOptions {
  std::filesystem::path dataDir;     // the saved progress; empty: the player's data folder
  std::filesystem::path contentDir;  // scenes, templates, sounds; empty: found next to the program
  std::optional<std::uint64_t> seed;
  bool headless = false;
  int frames = 600;  // headless runs without a driver: how many frames to play
  // Windowed runs.
  bool fullscreen = false;
  int width = 1280, height = 720;
  bool vsync = true;
  bool gles = false;  // an OpenGL ES 3.0 context, as phones have, in place of desktop GL 3.3
  int level = 0;  // start straight in this level (1..12); 0: the menu
  int truck = 0;
  std::filesystem::path screenshot;
  int screenshotFrame = 0;
  bool benchmark = false;
  bool noExplosion = false;  // the benchmark's flight passes no explosion
  int scatter = 1;  // times the scenery scattered over each level's ground
  std::string quality;  // "low", "medium" or "high" for this run; empty: the one kept in the store
  bool standIn = false;  // the built-in stand-in scenes in place of the game's, for tests
  // The autopilot in the window: the attract mode, or these plays (level, truck) one by one.
  bool demo = false;
  std::vector<std::pair<int, int>> autopilotPlays;
  std::filesystem::path record;  // write the play down to this file
  std::filesystem::path thumbnails;  // write the level cards' pictures to this folder
};

}  // namespace app
