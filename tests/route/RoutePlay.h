#pragma once
// The route's test scene (tests/route/make_scene.py) played headless through the in-process
// automation driver, with real physics and a baked navmesh: the truck 20 m before three
// checkpoints on its lane along +Z, and route agents on lanes of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/ScenePlay.h"
#include "engine/core/Context.h"
#include "engine/nav/Navigation.h"

namespace test {
using nlohmann::json;

inline constexpr const char* kList = "Checkpoints";
inline constexpr const char* kChime = "audio/checkpoint.wav";
inline constexpr float kTruckRestY = 1.05f;
inline constexpr float kTruckFront = 2.6f;

class RoutePlay : public ScenePlay {
 protected:
  RoutePlay() : ScenePlay(SR_SOURCE_DIR "/tests/route/content", 0) {
    // The navmesh bakes on a worker in real time, which headless frames outrun.
    EXPECT_TRUE(engine::context().navigation() && engine::context().navigation()->waitUntilReady());
    set("Game_Manager", "GameManager", "time", 9999);  // a countdown that never runs out
    events();
  }

  int chimes() {
    int n = 0;
    for (const json& e : events("sound")) n += e["clip"] == kChime && e["source"] == kList;
    return n;
  }
  std::string marker(int k) { return std::string(kList) + "/Checkpoint" + std::to_string(k); }
  std::vector<bool> shown() {
    std::vector<bool> out;
    for (int k = 1; k <= 3; ++k) out.push_back(active(marker(k)));
    return out;
  }

  // Drives along +Z at a steady ~20 km/h until the truck's origin has passed `z`, then brakes.
  void driveThrough(float z) {
    for (int i = 0; i < 2000 && truck()["position"][2].get<float>() < z; ++i) {
      drive(truck()["speed"].get<float>() < 20.f ? 0.6f : 0.f, 0);
      steps(2);
    }
    drive(0, 1);
    seconds(1.5);
    drive(0, 0);
  }

  // A route agent's jeep and what it reads.
  static std::string jeep(const std::string& agent) { return "Agents/" + agent + "/Jeep"; }
  int cpCounter(const std::string& agent) { return get(jeep(agent), "NavigationScript", "cpCounter"); }
  float agentSpeed(const std::string& agent) { return get(jeep(agent), "NavAgent", "speed"); }
  float agentZ(const std::string& agent) { return object(jeep(agent))["position"][2]; }
};

}  // namespace test
