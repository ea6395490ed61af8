#pragma once
// One play of the autopilot from the menu's choice to the outcome: "Level" and
// "currentSelectedCar" written as the menu writes them, the level scene loaded, the autopilot
// at the wheel until the play ends (or its limit of game time). Also the headless replay of a
// recorded play.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/GameHost.h"
#include "app/LaunchOptions.h"
#include "tools/autopilot/AutopilotRules.h"
#include "tools/autopilot/PlayRecord.h"
#include "tools/autopilot/PlayReport.h"

namespace tools {

inline constexpr int kLevelScene = 1;  // build index of the level scene

struct PlayRequest {
  int level = 1, truck = 0;
  std::uint64_t seed = 1;
  std::filesystem::path record;  // empty: not recorded
};

// On a host of the caller's (the driver's), frame by frame of one physics step each.
PlayReport playWithAutopilot(app::GameHost& host, const PlayRequest& request, const Pace& pace = Pace::careful());
// On a headless host of its own with a fresh store (or --data-dir's), seeded as asked.
PlayReport playHeadless(const app::LaunchOptions& base, const PlayRequest& request, const Pace& pace = Pace::careful());

struct ReplayResult {
  PlayReport report;
  bool same = false;       // ended as recorded: the same outcome and the truck's pose to the bit
  std::string difference;  // else what differed
};
ReplayResult replayHeadless(const app::LaunchOptions& base, const PlayRecord& record);

}  // namespace tools
