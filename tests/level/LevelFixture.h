#pragma once
// The game's own level scene played headless through the in-process automation driver, with
// the level and truck chosen in the store as the menu leaves them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../support/ScenePlay.h"

namespace test {
using nlohmann::json;

inline constexpr const char* kGm = "Game_Manager";
inline constexpr const char* kPanels = "Canvas/";

class LevelPlay : public ScenePlay {
 protected:
  LevelPlay() = default;  // the game's own content, no scene until a test plays one

  // The level scene with this level and truck chosen, as the menu leaves the store.
  void playLevel(int level, int truck = 0) {
    setInt("Level", level);
    setInt("currentSelectedCar", truck);
    send({{"cmd", "load"}, {"scene", 1}});
    events();  // what the load did is not what a test asks about
  }
  bool panel(const std::string& name) { return active(kPanels + name); }
  std::string text(const std::string& path) { return send({{"cmd", "ui"}, {"path", path}})["text"]; }
  std::string countdown() { return text(std::string(kPanels) + "GamePlayPanel/TimeText"); }

  std::vector<std::string> adCalls() {
    std::vector<std::string> out;
    for (const json& e : events("ad")) out.push_back(e["call"]);
    return out;
  }

  // Through the introduction and the controls panel to the in-game panel, then the first
  // dashboard press starts the play.
  void startPlaying() {
    ASSERT_TRUE(press(std::string(kPanels) + "IntroductionPanel/OkButton"));
    wait(1.6);
    ASSERT_TRUE(press(std::string(kPanels) + "ControlsPanel/WheelButton"));
    wait(2.1);
    ASSERT_TRUE(press(std::string(kPanels) + "GamePlayPanel/Dashboard/StartButton"));
  }

  // The completion comes a second of game time after the parking zone reads full, and the
  // countdown ticks once a second: filled just after a tick, one more tick leaves `seconds`.
  void parkWithSecondsLeft(int seconds) {
    set(kGm, "GameManager", "time", seconds + 2);
    for (int i = 0; i < 70 && gm("time") != seconds + 1; ++i) step(1);
    set(std::string(kPanels) + "GamePlayPanel/ParkingImage", "Image", "fillAmount", 1.0);
    wait(1.05);
  }
};

}  // namespace test
