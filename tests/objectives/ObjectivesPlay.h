#pragma once
// The objectives' test scenes played headless through the in-process automation driver, with
// real physics: the truck with a load of sandbags 20 m before a parking place whose entrance is
// at the origin and whose far end lies along +Z.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/DriverProcess.h"
#include "app/GameHost.h"
#include "engine/core/Events.h"
#include "engine/render/RenderTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneLoading.h"
#include "game/objectives/ObjectiveTypes.h"
#include "game/vehicle/DriveInput.h"
#include "game/vehicle/VehicleModule.h"
#include "game/wildlife/WildlifeTypes.h"
#include "tools/driver/Driver.h"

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

class ObjectivesPlay : public ::testing::Test {
 protected:
  explicit ObjectivesPlay(int scene = kZoneScene) {
    engine::registerRenderTypes();
    game::registerVehicleTypes();
    static const bool commands = (game::registerVehicleCommands(), true);
    (void)commands;
    game::registerLevelTypes();
    game::registerObjectiveTypes();
    game::registerWildlifeTypes();
    game::PlayerInput::clear();
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = freshDataDir();
    options.seed = 1;
    options.contentDir = SR_SOURCE_DIR "/tests/objectives/content";
    host_ = std::make_unique<app::GameHost>(options);
    host_->setWaitForLoads(true);
    game::setSceneLoader([this](int index) { return host_->loadScene(index); });
    driver_ = std::make_unique<tools::Driver>(*host_);
    engine::events::setRecording(true);
    send({{"cmd", "load"}, {"scene", scene}});
    set(kGm, "GameManager", "time", 9999);  // no level table here: a countdown that never runs out
    seconds(1);                             // the truck and its load settle
    events();
  }
  ~ObjectivesPlay() override {
    game::PlayerInput::clear();
    game::setSceneLoader({});
    driver_.reset();
    host_.reset();
  }

  json send(const json& request) {
    json reply = driver_->handle(request.dump());
    EXPECT_EQ(reply["ok"], true) << request.dump() << " → " << reply.dump();
    return reply;
  }
  // Frames of one physics step each.
  void steps(int n) { send({{"cmd", "step"}, {"frames", n}, {"dt", 0.02}}); }
  void seconds(double s) { steps(int(s * 50 + 0.5)); }
  json get(const std::string& path, const char* component, const char* field) {
    return send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  void set(const std::string& path, const char* component, const char* field, const json& value) {
    send({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
  }
  json gm(const char* field) { return get(kGm, "GameManager", field); }
  void playing(bool on) { set(kGm, "GameManager", "isGame", on); }
  bool active(const std::string& path) { return send({{"cmd", "object"}, {"path", path}})["activeInHierarchy"]; }
  json ui(const std::string& path) { return send({{"cmd", "ui"}, {"path", path}}); }
  std::string iconText() { return ui(kIconText)["text"]; }
  float fill() { return ui(kIcon)["fill"]; }
  json truck() { return send({{"cmd", "vehicle"}}); }
  float truckZ() { return truck()["position"][2]; }
  void teleport(const std::string& path, float x, float y, float z) {
    send({{"cmd", "teleport"}, {"path", path}, {"position", {x, y, z}}, {"yaw", 0}});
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

  // The load's items, by path.
  std::vector<std::string> cargo() { return send({{"cmd", "find"}, {"tag", "Assests"}})["paths"]; }
  // Every item off the truck onto the road, in a pile well away from the parking place.
  void unload() {
    float x = 20;
    for (const std::string& item : cargo()) teleport(item, x += 1.5f, 1, -20);
    seconds(1);
  }

  // Drives straight along +Z, slowing as it nears, until the truck's origin stands at `originZ`,
  // noting each new value of `watch` on the way (a reading every two steps).
  template <class Reading> std::vector<json> driveTo(float originZ, Reading watch) {
    std::vector<json> seen{watch()};
    for (int i = 0; i < 3000; ++i) {
      const json t = truck();
      const float remaining = originZ - t["position"][2].get<float>(), speed = t["speed"];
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

  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<tools::Driver> driver_;
};

}  // namespace test
