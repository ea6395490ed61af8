#pragma once
// The herds' test scenes played headless through the in-process automation driver, with real
// physics and the real navmesh: a flat savanna, the truck at z = -40 heading +Z along x = 0, and
// two point sets beside its way, "AnimalPoints1" at (8, 0, -20) and "AnimalPoints2" at (8, 0, 20).
// So the truck starts nearer herd 1, and the line of equal distance is z = 0.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/ScenePlay.h"
#include "engine/core/Context.h"
#include "engine/nav/Navigation.h"

namespace test {
using nlohmann::json;

// The build list of tests/wildlife/content.
inline constexpr int kHerdScene = 0;    // level "Savanna": zebras and antelopes
inline constexpr int kLevel6Scene = 1;  // the same laid out as "Level6"
inline constexpr int kFaultScene = 2;   // broken templates, a short point set, points off the ground
inline constexpr const char* kGm = "Game_Manager";
inline constexpr const char* kZebra = "ZebraControllerScript";
inline constexpr float kTruckRestY = 1.05f;

class WildlifePlay : public ScenePlay {
 protected:
  explicit WildlifePlay(int scene = kHerdScene) : ScenePlay(SR_SOURCE_DIR "/tests/wildlife/content", scene) {
    set(kGm, "GameManager", "time", 9999);  // no level table here: a countdown that never runs out
    // The navmesh bakes after the first frame; the herd stands on it from the next one.
    engine::context().navigation()->waitUntilReady();
    steps(2);
  }

  json zebra(const std::string& animal, const char* field) { return get(animal, kZebra, field); }
  bool param(const std::string& animal, const char* name) { return get(animal, "Animator", "parameters")[name]; }
  float speed(const std::string& animal) { return get(animal, "NavAgent", "speed"); }
  std::vector<std::string> animals() { return send({{"cmd", "find"}, {"component", kZebra}})["paths"]; }
  std::vector<std::string> herd(int n) { return gm(n == 1 ? "beforeAnimalslist" : "afterAnimalslist"); }
  std::vector<std::string> points(int n) { return gm(n == 1 ? "beforePoints" : "afterPoints"); }
  // Holds an animal where it stands: with its agent off the destination step leaves it be.
  void hold(const std::string& animal) { set(animal, "NavAgent", "enabled", false); }
  std::vector<std::string> logLines(const std::string& containing) {
    std::vector<std::string> out;
    for (const json& e : events("log"))
      if (e["text"].get<std::string>().find(containing) != std::string::npos) out.push_back(e["text"]);
    return out;
  }
};

// Horizontal distance between two [x, y, z] positions.
inline float flatDistance(const json& a, const json& b) {
  const float dx = a[0].get<float>() - b[0].get<float>(), dz = a[2].get<float>() - b[2].get<float>();
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace test
