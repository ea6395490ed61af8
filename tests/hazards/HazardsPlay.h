#pragma once
// The hazards' test scene played headless through the in-process automation driver, with real
// physics. Lanes 40 m apart, each entered along +Z from z = -20: A (x = 0) a mine at z = 20 and
// another at z = 24; B (x = 40) a launcher firing across the lane at z = 40; C (x = 80) a gate at
// z = 30; D (x = 120) two overlapping warning zones and an ambience zone; E (x = 160) pieces
// missing their clips, missile or animator.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/ScenePlay.h"
#include "engine/core/Time.h"

namespace test {
using nlohmann::json;

inline constexpr const char* kGm = "Game_Manager";
inline constexpr const char* kWarning = "Canvas/GamePlayPanel/MinesWarning";
inline constexpr const char* kFailed = "Canvas/LevelFailedPanel";
inline constexpr float kLaneA = 0, kLaneB = 40, kLaneC = 80, kLaneD = 120;

class HazardsPlay : public ScenePlay {
 protected:
  HazardsPlay() : ScenePlay(SR_SOURCE_DIR "/tests/hazards/content", 0) {
    set(kGm, "GameManager", "time", 9999);  // no level table here: a countdown that never runs out
    seconds(1);                             // the truck and its load settle
    events();
  }

  json time() { return send({{"cmd", "time"}}); }
  double realTime() { return time()["unscaledTime"]; }
  std::string view() { return send({{"cmd", "camera"}})["mode"]; }
  void changeView() { send({{"cmd", "camera"}, {"change", true}}); }
  // The truck at the start of a lane, settled, with its load left where it was.
  void toLane(float x) {
    teleport("Truck", x, 1.05f, -20);
    seconds(0.5);
  }
  // The clips started since the last look, by file.
  std::vector<std::string> sounds() {
    std::vector<std::string> clips;
    for (const json& e : events("sound")) clips.push_back(e["clip"]);
    return clips;
  }
  static bool has(const std::vector<std::string>& clips, const std::string& clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }

  // Drives along +Z at a steady 20 km/h, a reading every two steps, until `done` says so or the
  // truck's origin passes `maxZ`. `watch` sees each reading.
  template <class Done> void driveUntil(float maxZ, Done done) {
    for (int i = 0; i < 2000; ++i) {
      const json t = truck();
      if (t["position"][2].get<float>() > maxZ || done()) break;
      const float speed = t["speed"];
      if (speed > 20.f) drive(0, 0.3f);
      else drive(0.5f, 0);
      steps(2);
    }
    drive(0, 1);
  }
};

}  // namespace test
