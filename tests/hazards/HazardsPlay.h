#pragma once
// The hazards' test scene played headless through the in-process automation driver, with real
// physics. Lanes 40 m apart, each entered along +Z from z = -20: A (x = 0) a mine at z = 20 and
// another at z = 24; B (x = 40) a launcher firing across the lane at z = 40; C (x = 80) a gate at
// z = 30; D (x = 120) two overlapping warning zones and an ambience zone; E (x = 160) pieces
// missing their clips, missile or animator.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/DriverProcess.h"
#include "app/GameHost.h"
#include "engine/core/Events.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneLoading.h"
#include "game/objectives/ObjectiveTypes.h"
#include "game/vehicle/DriveInput.h"
#include "game/vehicle/VehicleModule.h"
#include "tools/driver/Driver.h"

namespace test {

using nlohmann::json;

inline constexpr const char* kGm = "Game_Manager";
inline constexpr const char* kWarning = "Canvas/GamePlayPanel/MinesWarning";
inline constexpr const char* kFailed = "Canvas/LevelFailedPanel";
inline constexpr float kLaneA = 0, kLaneB = 40, kLaneC = 80, kLaneD = 120;

class HazardsPlay : public ::testing::Test {
 protected:
  HazardsPlay() {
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
    options.contentDir = SR_SOURCE_DIR "/tests/hazards/content";
    host_ = std::make_unique<app::GameHost>(options);
    host_->setWaitForLoads(true);
    game::setSceneLoader([this](int index) { return host_->loadScene(index); });
    driver_ = std::make_unique<tools::Driver>(*host_);
    engine::events::setRecording(true);
    send({{"cmd", "load"}, {"scene", 0}});
    set(kGm, "GameManager", "time", 9999);  // no level table here: a countdown that never runs out
    seconds(1);                             // the truck and its load settle
    events();
  }
  ~HazardsPlay() override {
    game::PlayerInput::clear();
    game::setSceneLoader({});
    driver_.reset();
    host_.reset();
    engine::Time::setTimeScale(1.f);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  json send(const json& request) {
    json reply = driver_->handle(request.dump());
    EXPECT_EQ(reply["ok"], true) << request.dump() << " → " << reply.dump();
    return reply;
  }
  // Frames of one physics step each, in real seconds.
  void steps(int n) { send({{"cmd", "step"}, {"frames", n}, {"dt", 0.02}}); }
  void seconds(double s) { steps(int(s * 50 + 0.5)); }
  json get(const std::string& path, const char* component, const char* field) {
    return send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  void set(const std::string& path, const char* component, const char* field, const json& value) {
    send({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
  }
  void call(const std::string& path, const char* component, const char* method, const json& args = json::array()) {
    send({{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}});
  }
  json gm(const char* field) { return get(kGm, "GameManager", field); }
  void playing(bool on) { set(kGm, "GameManager", "isGame", on); }
  json object(const std::string& path) { return send({{"cmd", "object"}, {"path", path}}); }
  bool active(const std::string& path) { return object(path)["activeInHierarchy"]; }
  json time() { return send({{"cmd", "time"}}); }
  double realTime() { return time()["unscaledTime"]; }
  json truck() { return send({{"cmd", "vehicle"}}); }
  float truckZ() { return truck()["position"][2]; }
  std::string view() { return send({{"cmd", "camera"}})["mode"]; }
  void changeView() { send({{"cmd", "camera"}, {"change", true}}); }
  void teleport(const std::string& path, float x, float y, float z) {
    send({{"cmd", "teleport"}, {"path", path}, {"position", {x, y, z}}, {"yaw", 0}});
  }
  // The truck at the start of a lane, settled, with its load left where it was.
  void toLane(float x) {
    teleport("Truck", x, 1.05f, -20);
    seconds(0.5);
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

  std::string dataDir_;
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<tools::Driver> driver_;
};

}  // namespace test
