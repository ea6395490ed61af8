#pragma once
// What one play came to: the JSON line the autopilot prints (and the driver answers), and the
// table at the end of a run.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools {

// Why a play ended: 0 completed, 1..4 the game's own failure reasons (cargo, mine, countdown,
// animal), then the autopilot's.
enum class EndReason { Completed = 0, Cargo = 1, Mine = 2, Countdown = 3, Animal = 4, PlayLimit = 5, NoRoute = 6, NoPlay = 7 };

struct PlayReport {
  int level = 0, truck = 0;
  std::uint64_t seed = 0;
  std::string pace;  // the driver's: "careful" or "fast"
  bool done = false;
  EndReason reason = EndReason::NoPlay;
  std::string message;  // what went wrong, in words
  double gameSeconds = 0;  // from the start button to the outcome
  int timeLeft = 0;        // on the countdown
  double countdown = 0;    // the level's, in seconds
  int itemsDropped = 0;
  double distance = 0;     // metres driven
  double maxLateral = 0;   // m/s², the hardest sideways pull on the load
  int backups = 0;         // times it reversed to try again
  double standingSeconds = 0;  // of play stood still or crawling (held at a hazard, backing, parking)
  double wallSeconds = 0;
  // The truck's pose at the end, to the bit (replays compare these).
  float position[3] = {0, 0, 0}, rotation[4] = {0, 0, 0, 1};

  bool completed() const { return done && reason == EndReason::Completed; }
  double countdownUsed() const { return countdown > 0 ? gameSeconds / countdown : 0; }  // share of it
  std::string outcome() const;
  nlohmann::json json() const;
};

std::string reasonName(EndReason reason);
// The closing table, one row a play, and a line of totals.
std::string reportTable(const std::vector<PlayReport>& plays);

}  // namespace tools
