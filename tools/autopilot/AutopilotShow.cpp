#include "tools/autopilot/AutopilotShow.h"

#include <chrono>
#include <iostream>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/foundations/SaveState.h"
#include "game/level/LevelTable.h"
#include "game/vehicle/DriveInput.h"
#include "tools/autopilot/AutopilotCommand.h"

namespace tools {

namespace {
constexpr double kLingerSeconds = 3;
}  // namespace

AutopilotShow::AutopilotShow(app::GameHost& host, std::vector<PlayRequest> plays, bool loop, bool firstLoading,
                             bool ownStore)
    : host_(host), plays_(std::move(plays)), loop_(loop) {
  if (ownStore) {
    playersStore_ = engine::Prefs::inUse();
    store_ = engine::KeyValueStore::inMemory();
    for (const char* setting : {game::save::kSound, game::save::kMusic, game::save::kControls})
      store_->setInt(setting, playersStore_->getInt(setting));
    engine::context().setStore(store_.get());
  }
  if (plays_.empty()) {
    over_ = true;
  } else if (firstLoading) {  // its scene starts after this: the choice is read from this store
    game::save::setLevel(plays_.front().level);
    game::save::setCurrentSelectedCar(plays_.front().truck);
    loading_ = true;
    started_ = std::chrono::steady_clock::now();
  } else {
    start();
  }
}

AutopilotShow::~AutopilotShow() {
  engine::context().get<game::PlayerInput>().clear();  // the truck is the player's again
  if (playersStore_) engine::context().setStore(playersStore_);
}

std::vector<PlayRequest> AutopilotShow::everyLevel(std::uint64_t seed) {
  std::vector<PlayRequest> plays;
  // Trucks go round with the levels: level 1 takes truck 0, and after the last truck the count
  // starts again at 0.
  for (int level = 1; level <= game::kLevelCount; ++level) plays.push_back({level, (level - 1) % kGarageTrucks, seed, {}});
  return plays;
}

void AutopilotShow::start() {
  const PlayRequest& p = plays_[next_];
  game::save::setLevel(p.level);
  game::save::setCurrentSelectedCar(p.truck);
  engine::context().get<game::PlayerInput>().clear();
  host_.loadScene(kLevelScene);
  loading_ = true;
  started_ = std::chrono::steady_clock::now();
}

bool AutopilotShow::update() {
  if (over_) return false;
  if (loading_) {
    if (host_.sceneLoading()) return true;
    loading_ = false;
    // Only now: until the swap the last level is still in view.
    if (pilot_) {
      pilot_->restart();
    } else {
      AutopilotRules rules = AutopilotRules::builtIn();
      try {
        rules = AutopilotRules::load();
      } catch (const std::exception& e) {
        engine::log::error("autopilot: ", e.what(), "; the built-in rules apply");
      }
      pilot_ = std::make_unique<Autopilot>(rules);
      // Done once, with the first pilot; later plays reuse the registered one through restart().
      host_.runtime().addSystem(*pilot_);
    }
    return true;
  }
  if (!pilot_ || !pilot_->finished()) return true;
  // The outcome's panel stays up a moment before the next level comes.
  if (endedAt_ < 0) endedAt_ = engine::Time::unscaledTime();
  if (engine::Time::unscaledTime() - endedAt_ < kLingerSeconds) return true;
  // Back to the "not ended" mark, or the next play's outcome would get no pause of its own.
  endedAt_ = -1;
  PlayReport r = pilot_->report();
  r.level = plays_[next_].level, r.truck = plays_[next_].truck, r.seed = plays_[next_].seed;
  // Counted from the start of loading, so the figure takes in the load and the linger as well as
  // the drive.
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  reports_.push_back(r);
  std::cout << r.json().dump() << '\n' << std::flush;
  if (++next_ >= plays_.size()) {
    if (!loop_) {
      over_ = true;
      return false;
    }
    next_ = 0;
  }
  start();
  return true;
}

}  // namespace tools
