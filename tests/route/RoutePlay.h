#pragma once
// The route's test scene (tests/route/make_scene.py) played headless through the in-process
// automation driver, with real physics and a baked navmesh: the truck 20 m before three
// checkpoints on its lane along +Z, and route agents on lanes of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/DriverProcess.h"
#include "app/GameHost.h"
#include "engine/core/Events.h"
#include "engine/nav/Navigation.h"
#include "engine/render/RenderTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneLoading.h"
#include "game/objectives/ObjectiveTypes.h"
#include "game/vehicle/DriveInput.h"
#include "game/vehicle/VehicleModule.h"
#include "tools/driver/Driver.h"

namespace test {

using nlohmann::json;

inline constexpr const char* kList = "Checkpoints";
inline constexpr const char* kChime = "audio/checkpoint.wav";
inline constexpr float kTruckRestY = 1.05f;
inline constexpr float kTruckFront = 2.6f;

class RoutePlay : public ::testing::Test {
 protected:
  RoutePlay() {
    engine::registerRenderTypes();
    game::registerVehicleTypes();
    static const bool commands = (game::registerVehicleCommands(), true);
    (void)commands;
    game::registerLevelTypes();
    game::registerObjectiveTypes();
    game::PlayerInput::clear();
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir_ = freshDataDir();
    options.seed = 1;
    options.contentDir = SR_SOURCE_DIR "/tests/route/content";
    host_ = std::make_unique<app::GameHost>(options);
    host_->setWaitForLoads(true);
    game::setSceneLoader([this](int index) { return host_->loadScene(index); });
    driver_ = std::make_unique<tools::Driver>(*host_);
    engine::events::setRecording(true);
    send({{"cmd", "load"}, {"scene", 0}});
    // The navmesh bakes on a worker in real time, which headless frames outrun.
    EXPECT_TRUE(engine::Navigation::find() && engine::Navigation::find()->waitUntilReady());
    set("Game_Manager", "GameManager", "time", 9999);  // a countdown that never runs out
    events();
  }
  ~RoutePlay() override {
    game::PlayerInput::clear();
    game::setSceneLoader({});
    driver_.reset();
    host_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  json send(const json& request) {
    json reply = driver_->handle(request.dump());
    EXPECT_EQ(reply["ok"], true) << request.dump() << " → " << reply.dump();
    return reply;
  }
  void steps(int n) { send({{"cmd", "step"}, {"frames", n}, {"dt", 0.02}}); }
  void seconds(double s) { steps(int(s * 50 + 0.5)); }
  json get(const std::string& path, const char* component, const char* field) {
    return send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  void set(const std::string& path, const char* component, const char* field, const json& value) {
    send({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
  }
  json object(const std::string& path) { return send({{"cmd", "object"}, {"path", path}}); }
  bool active(const std::string& path) { return object(path)["activeInHierarchy"]; }
  json truck() { return send({{"cmd", "vehicle"}}); }
  void teleport(const std::string& path, float x, float y, float z, float yaw = 0) {
    send({{"cmd", "teleport"}, {"path", path}, {"position", {x, y, z}}, {"yaw", yaw}});
  }
  void drive(float throttle, float brake) {
    send({{"cmd", "drive"}, {"throttle", throttle}, {"brake", brake}, {"steer", 0}});
  }
  std::vector<json> events(const std::string& kind = "") {
    std::vector<json> out;
    const json reply = send({{"cmd", "events"}});
    for (const json& e : reply["events"])
      if (kind.empty() || e["kind"] == kind) out.push_back(e);
    return out;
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

  std::string dataDir_;
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<tools::Driver> driver_;
};

}  // namespace test
