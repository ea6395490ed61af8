#pragma once
// A headless game in this process, played through the automation driver's requests, with the
// level's classes registered and the play controller's scene loads going through the host.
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

  void setInt(const char* key, int value) { send({{"cmd", "prefs.set"}, {"key", key}, {"int", value}}); }
  int prefInt(const std::string& key) { return send({{"cmd", "prefs.get"}, {"key", key}})["int"]; }
  std::string prefString(const std::string& key) { return send({{"cmd", "prefs.get"}, {"key", key}})["string"]; }

  // The level scene with this level and truck chosen, as the menu leaves the store.
  void playLevel(int level, int truck = 0) {
    setInt("Level", level);
    setInt("currentSelectedCar", truck);
    send({{"cmd", "load"}, {"scene", 1}});
    events();  // what the load did is not what a test asks about
  }
  void step(int frames, double dt = 1.0 / 60) { send({{"cmd", "step"}, {"frames", frames}, {"dt", dt}}); }
  void wait(double seconds) { send({{"cmd", "wait"}, {"seconds", seconds}}); }
  bool press(const std::string& path) { return send({{"cmd", "press"}, {"path", path}})["pressed"]; }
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
