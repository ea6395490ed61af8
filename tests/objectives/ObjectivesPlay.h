#pragma once
// The objectives' test scenes played headless through the in-process automation driver, with
// real physics: the truck with a load of sandbags 20 m before a parking place whose entrance is
// at the origin and whose far end lies along +Z.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/ScenePlay.h"

namespace test {
using nlohmann::json;

// The build list of tests/objectives/content: our test scenes over the game's own content.
inline constexpr int kZoneScene = 0;    // the four-piece zone at the origin
inline constexpr int kSensorScene = 1;  // the two-sensor detector, its entrance at z = 30
inline constexpr const char* kGm = "Game_Manager";
inline constexpr const char* kIcon = "Canvas/GamePlayPanel/ParkingImage";
inline constexpr const char* kIconText = "Canvas/GamePlayPanel/ParkingImage/ParkingText";
inline constexpr float kTruckRestY = 1.05f;  // the truck's origin standing on the ground
inline constexpr float kTruckFront = 2.6f;   // its front, ahead of its origin
inline constexpr float kTruckTail = 2.4f;    // its tail, behind its origin

class ObjectivesPlay : public ScenePlay {
 protected:
  explicit ObjectivesPlay(int scene = kZoneScene) : ScenePlay(SR_SOURCE_DIR "/tests/objectives/content", scene) {
    set(kGm, "GameManager", "time", 9999);  // no level table here: a countdown that never runs out
    seconds(1);                             // the truck and its load settle
    events();
  }

  std::string iconText() { return ui(kIconText)["text"]; }
  float fill() { return ui(kIcon)["fill"]; }

  // The load's items, by path.
  std::vector<std::string> cargo() { return send({{"cmd", "find"}, {"tag", "Assests"}})["paths"]; }
  // Every item off the truck onto the road, in a pile well away from the parking place.
  void unload() {
    float x = 20;
    for (const std::string& item : cargo()) teleport(item, x += 1.5f, 1, -20);
    seconds(1);
  }

  // Drives straight along +Z, slowing as it nears, until the truck's origin stands at `originZ`,
  // noting each new value of `watch` on the way (a reading every two steps). A truck facing -Z
  // in reverse gear backs there.
  template <class Reading> std::vector<json> driveTo(float originZ, Reading watch) {
    std::vector<json> seen{watch()};
    for (int i = 0; i < 3000; ++i) {
      const json t = truck();
      const float remaining = originZ - t["position"][2].get<float>(), speed = std::abs(t["speed"].get<float>());
      if (remaining < 0.1f && speed < 0.2f) break;
      const float cap = std::clamp(remaining * 3.f, 3.f, 9.f);  // km/h
      if (remaining < 0.1f) drive(0, 1);
      else if (speed > cap) drive(0, 0.4f);
      else drive(0.3f, 0);
      steps(2);
      const json now = watch();
      if (now != seen.back()) seen.push_back(now);
    }
    drive(0, 1);
    steps(5);
    return seen;
  }
};

}  // namespace test
