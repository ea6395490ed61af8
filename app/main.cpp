// supplyrun: the game in a window, headless, as the automation driver, or the content validator.
#include <charconv>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/Modes.h"
#include "engine/core/Log.h"
#include "tools/autopilot/AutopilotCommand.h"
#include "tools/driver/Driver.h"

namespace {

// The ranges named here repeat the limits that `main` passes to `parseInt` (levels 1 to 12, trucks
// 0 to 3, scatter 1 to 64), so a change to one has to be made in both places.
const char* kUsage = R"(Supply Run: drive an army cargo truck, deliver its load, park it in the marked zone.

usage: supplyrun [options]              play in a window
       supplyrun --headless [--frames N] play without a window and print what happened
       supplyrun drive [options]        the automation driver: JSON requests on standard input
       supplyrun validate [options]     check every scene of the build
       supplyrun bake-navmesh [--check] [--content DIR]
                                        bake the levels' navmeshes into content/navmesh (or check them)
       supplyrun autopilot [--level N|all] [--truck K|all] [--pace careful|fast] [--seed S] [--window] [--json]
                                        our own driver plays levels and tells how each went

options:
  --data-dir DIR      where progress is saved (default: $XDG_DATA_HOME/supplyrun)
  --content DIR       the game's content folder
  --seed N            seed of the random generator (repeatable plays)
  --windowed | --fullscreen | --size WxH | --no-vsync
  --gles              draw through OpenGL ES 3.0 (the phones' API) instead of desktop OpenGL 3.3
  --level N [--truck K]          start in level N (1-12) with truck K (0-3)
  --screenshot FILE --frames N   write a PNG of frame N and exit
  --benchmark         drive a fixed camera path through the heaviest level (or --level N) for 20 s
  --no-explosion      the benchmark sets off no explosion on its path (to see what one costs)
  --scatter N         N times as many trees, rocks and bushes scattered (1-64; to see what they cost)
  --quality Q         draw at quality low, medium or high for this run (default: the settings' choice)
  --stand-in          show the built-in stand-in menu or level instead of the game's scenes
  --demo              attract mode: the autopilot plays the levels one after another until a
                      key or a click
  --record FILE       write the play (seed, level, truck, every step's input) to FILE
  --thumbnails DIR    write each level's card picture (and its locked look) to DIR (or --level N's)
  --replay FILE       play a recorded play back headless and check it ends as recorded
  --help, --version
)";

// Takes the whole text or nothing: "12x" stops before the end, an empty text has no digits, and a
// number too big for long long reports an error, so each gives false. The range includes both
// ends. `out` may already hold a number that is out of range when the result is false, as with "7"
// for 0 to 3, so callers must use it after true alone.
bool parseInt(const char* text, long long lo, long long hi, long long& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  app::LaunchOptions options;
  std::string mode = "window";
  std::vector<std::string> args(argv + 1, argv + argc);
  const auto fail = [](const std::string& why) {
    std::cerr << "supplyrun: " << why << " (see --help)\n";
    return 2;
  };
  if (!args.empty() && args[0] == "autopilot") {
    tools::AutopilotArgs autopilot;
    std::string error;
    if (!tools::parseAutopilotArgs({args.begin() + 1, args.end()}, autopilot, options, error)) return fail(error);
    if (!autopilot.window || !autopilot.replay.empty()) return tools::runAutopilot(autopilot, options, std::cout, std::cerr);
    for (int level : autopilot.levels)
      for (int truck : autopilot.trucks) options.autopilotPlays.emplace_back(level, truck);
    options.seed = autopilot.seed;
    options.record = autopilot.record;
    return app::runWindowed(options);
  }
  std::filesystem::path replay;
  bool checkNavMeshes = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A value never starts with "--": "--data-dir --seed" is a missing path, not a folder "--seed".
    const auto value = [&]() -> const char* {
      return i + 1 < args.size() && !args[i + 1].starts_with("--") ? args[++i].c_str() : nullptr;
    };
    long long n = 0;
    if ((a == "--help" || a == "-h" || a == "--version") && args.size() > 1) {
      return fail(a + " takes no other argument");
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "supplyrun " << SR_VERSION << '\n';
      return 0;
    } else if (i == 0 && (a == "drive" || a == "validate" || a == "bake-navmesh")) {
      mode = a;
    } else if (a == "--check" && mode == "bake-navmesh") {
      checkNavMeshes = true;
    } else if (a == "--headless") {
      mode = mode == "window" ? "headless" : mode;
    } else if (a == "--data-dir" || a == "--content" || a == "--screenshot") {
      const char* v = value();
      if (!v || !*v) return fail(a + " needs a path");
      (a == "--data-dir" ? options.dataDir : a == "--content" ? options.contentDir : options.screenshot) = v;
    } else if (a == "--seed") {
      const char* v = value();
      if (!v || !parseInt(v, 0, INT64_MAX, n)) return fail("--seed needs a whole number");
      options.seed = std::uint64_t(n);
    } else if (a == "--frames") {
      const char* v = value();
      if (!v || !parseInt(v, 0, 100'000'000, n)) return fail("--frames needs a whole number");
      options.frames = options.screenshotFrame = int(n);
    } else if (a == "--level") {
      const char* v = value();
      if (!v || !parseInt(v, 1, 12, n)) return fail("--level needs a level from 1 to 12");
      options.level = int(n);
    } else if (a == "--truck") {
      const char* v = value();
      if (!v || !parseInt(v, 0, 3, n)) return fail("--truck needs a truck from 0 to 3");
      options.truck = int(n);
    } else if (a == "--size") {
      const char* v = value();
      const char* x = v ? std::strchr(v, 'x') : nullptr;
      long long w = 0, h = 0;
      if (!x || !parseInt(std::string(v, x).c_str(), 320, 7680, w) || !parseInt(x + 1, 240, 4320, h))
        return fail("--size needs WIDTHxHEIGHT");
      options.width = int(w);
      options.height = int(h);
    } else if (a == "--windowed") {
      options.fullscreen = false;
    } else if (a == "--fullscreen") {
      options.fullscreen = true;
    } else if (a == "--no-vsync") {
      options.vsync = false;
    } else if (a == "--gles") {
      options.gles = true;
    } else if (a == "--benchmark") {
      options.benchmark = true;
    } else if (a == "--no-explosion") {
      options.noExplosion = true;
    } else if (a == "--scatter") {
      const char* v = value();
      if (!v || !parseInt(v, 1, 64, n)) return fail("--scatter needs a whole number from 1 to 64");
      options.scatter = int(n);
    } else if (a == "--quality") {
      const char* v = value();
      if (!v || (std::strcmp(v, "low") && std::strcmp(v, "medium") && std::strcmp(v, "high")))
        return fail("--quality needs low, medium or high");
      options.quality = v;
    } else if (a == "--stand-in") {
      options.standIn = true;
    } else if (a == "--demo") {
      options.demo = true;
    } else if (a == "--thumbnails") {
      const char* v = value();
      if (!v || !*v) return fail(a + " needs a folder");
      options.thumbnails = v;
    } else if (a == "--record" || a == "--replay") {
      const char* v = value();
      if (!v || !*v) return fail(a + " needs a path");
      (a == "--record" ? options.record : replay) = v;
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }

  if (!options.thumbnails.empty()) return app::runThumbnails(options);
  if (!replay.empty()) return tools::runReplay(replay, options, std::cout, std::cerr);
  if (!options.record.empty() && !options.seed) options.seed = 1;  // a replay needs the same picks
  if (mode == "drive") {
    options.headless = true;
    engine::log::setQuietBelow(engine::log::Level::Warning);  // standard output is for replies only
    app::GameHost host(options);
    tools::Driver driver(host);
    return driver.run(std::cin, std::cout);
  }
  if (mode == "validate") return app::runValidate(options);
  if (mode == "bake-navmesh") return app::runBakeNavMesh(options, checkNavMeshes);
  if (mode == "headless") {
    options.headless = true;
    return app::runHeadless(options);
  }
  return app::runWindowed(options);
}
