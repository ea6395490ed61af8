#include "tools/autopilot/PlayReport.h"

#include <cmath>
#include <cstdio>

namespace tools {

namespace {
// Rounds to the nearest multiple of unit: 12.346 with unit 0.01 gives 12.35. The pose in json does
// not pass through here and keeps its full precision.
double rounded(double v, double unit) { return std::round(v / unit) * unit; }
}  // namespace

std::string reasonName(EndReason reason) {
  switch (reason) {
    case EndReason::Completed: return "completed";
    case EndReason::Cargo: return "cargo dropped";
    case EndReason::Mine: return "land mine";
    case EndReason::Countdown: return "countdown ran out";
    case EndReason::Animal: return "animal hit";
    case EndReason::PlayLimit: return "play limit reached";
    case EndReason::NoRoute: return "no route";
    case EndReason::NoPlay: return "no play";
  }
  // Reached only by a number cast to EndReason that matches none of the cases.
  return "unknown";
}

// Reasons 1 to 4 are losses in the game itself; the rest count as errors. A play with reason
// Completed but done still false is also an error, because completed() needs both.
std::string PlayReport::outcome() const {
  if (completed()) return "completed";
  if (int(reason) >= 1 && int(reason) <= 4) return "failed";
  return "error";
}

nlohmann::json PlayReport::json() const {
  nlohmann::json j = {{"level", level},
                      {"truck", truck},
                      {"seed", seed},
                      {"pace", pace},
                      {"outcome", outcome()},
                      {"reason", int(reason)},
                      {"reasonText", reasonName(reason)},
                      {"gameSeconds", rounded(gameSeconds, 0.01)},
                      {"timeLeft", timeLeft},
                      {"countdownUsed", rounded(countdownUsed(), 0.001)},
                      {"itemsDropped", itemsDropped},
                      {"distance", rounded(distance, 0.1)},
                      {"maxLateralAccel", rounded(maxLateral, 0.01)},
                      {"backups", backups},
                      {"standingSeconds", rounded(standingSeconds, 0.01)},
                      {"wallSeconds", rounded(wallSeconds, 0.001)},
                      {"position", {position[0], position[1], position[2]}},
                      {"rotation", {rotation[0], rotation[1], rotation[2], rotation[3]}}};
  if (!message.empty()) j["message"] = message;
  return j;
}

std::string reportTable(const std::vector<PlayReport>& plays) {
  std::string out =
      "level truck pace     outcome    reason              game s  used  left  dropped  metres  lat m/s2  backups  wall s\n";
  int completed = 0;
  double game = 0, wall = 0;
  char line[256];
  for (const PlayReport& p : plays) {
    // The widths have to match the heading above; the 18 for the reason just fits "play limit
    // reached". A row too long for the buffer is cut off, not written past its end.
    std::snprintf(line, sizeof line, "%5d %5d %-8s %-10s %-18s %7.1f %4.0f%% %5d %8d %7.1f %9.2f %8d %7.2f\n", p.level,
                  p.truck, p.pace.c_str(), p.outcome().c_str(), reasonName(p.reason).c_str(), p.gameSeconds,
                  100 * p.countdownUsed(), p.timeLeft, p.itemsDropped,
                  p.distance, p.maxLateral, p.backups, p.wallSeconds);
    out += line;
    completed += p.completed() ? 1 : 0;
    game += p.gameSeconds;
    wall += p.wallSeconds;
  }
  // 600 s of play in 20 s of wall time prints as 30x; with no wall time, as for an empty list, it
  // prints 0x instead of dividing by zero.
  std::snprintf(line, sizeof line, "%d of %zu plays completed; %.1f s of play in %.2f s of wall time (%.0fx real time)\n",
                completed, plays.size(), game, wall, wall > 0 ? game / wall : 0.0);
  out += line;
  return out;
}

}  // namespace tools
