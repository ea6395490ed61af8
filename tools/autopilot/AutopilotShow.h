#pragma once
// The autopilot on a windowed game: plays one level after another with the follow camera, the
// in-game panel and the sounds as they are, for the attract mode (`--demo`, round and round)
// or `autopilot --window` (the plays asked for, then done). Its plays keep their cash and open
// levels to a store of their own, unless told otherwise: the player's progress stays the player's.
#include <chrono>
#include <memory>
#include <vector>

#include "app/GameHost.h"
#include "engine/platform/KeyValueStore.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/autopilot/AutopilotPlay.h"

namespace tools {

class AutopilotShow {
 public:
  // `firstLoading`: the first play's level scene is already being loaded, its choice written.
  AutopilotShow(app::GameHost& host, std::vector<PlayRequest> plays, bool loop, bool firstLoading = false,
                bool ownStore = true);
  ~AutopilotShow();
  AutopilotShow(const AutopilotShow&) = delete;
  AutopilotShow& operator=(const AutopilotShow&) = delete;

  // Once a frame, after it: the next play when one has ended. False once the last has ended.
  bool update();
  const std::vector<PlayReport>& reports() const { return reports_; }
  // Every level and truck in order, the attract mode's round.
  static std::vector<PlayRequest> everyLevel(std::uint64_t seed);

 private:
  void start();
  app::GameHost& host_;
  std::vector<PlayRequest> plays_;
  bool loop_;
  std::size_t next_ = 0;
  bool loading_ = false, over_ = false;
  std::unique_ptr<Autopilot> pilot_;
  std::vector<PlayReport> reports_;
  std::chrono::steady_clock::time_point started_;
  std::unique_ptr<engine::KeyValueStore> store_;  // the plays' own, while they run
  engine::KeyValueStore* playersStore_ = nullptr;
  double endedAt_ = -1;  // real seconds when the play in view ended
};

}  // namespace tools
