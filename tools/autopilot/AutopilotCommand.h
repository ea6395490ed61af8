#pragma once
// `supplyrun autopilot`: plays levels headless with the autopilot (or replays a recorded play)
// and prints a JSON line or a line of words a play, then a table; exit status 0 only when
// every play completed.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "tools/autopilot/AutopilotRules.h"

namespace tools {

inline constexpr int kGarageTrucks = 4;

struct AutopilotArgs {
  std::vector<int> levels{1};
  std::vector<int> trucks{0};
  std::uint64_t seed = 1;
  Pace pace;  // --pace careful|fast
  bool window = false;
  bool json = false;
  std::filesystem::path record, replay;
};

// What follows "autopilot" on the command line; the game's own options (--data-dir, --content)
// go into `options`. False with `error` set for anything it does not know.
bool parseAutopilotArgs(const std::vector<std::string>& args, AutopilotArgs& out, app::LaunchOptions& options,
                        std::string& error);
int runAutopilot(const AutopilotArgs& args, const app::LaunchOptions& options, std::ostream& out, std::ostream& err);
// `--replay FILE` alone, headless: 0 when the play ended as recorded.
int runReplay(const std::filesystem::path& file, const app::LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tools
