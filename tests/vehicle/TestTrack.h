#pragma once
// The test track (build index 2) played through the in-process automation driver: four trucks
// side by side (Truck, Truck1..3: the garage's four types), one more parked on a 15° slope,
// three cargo boxes on the first truck's bed, a follow camera and a dashboard.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../support/ScenePlay.h"

namespace test {

using nlohmann::json;

inline constexpr int kTestTrack = 2;
inline const char* const kTrucks[] = {"Truck", "Truck1", "Truck2", "Truck3"};

class TestTrack : public ScenePlay {
 protected:
  TestTrack() : ScenePlay(SR_SOURCE_DIR "/tests/content", kTestTrack, 7) {}

  float speed(const std::string& truck) { return get(truck, "VehicleController", "speed").get<float>(); }
  engine::vec3 position(const std::string& path) {
    const json p = object(path)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
};

}  // namespace test
