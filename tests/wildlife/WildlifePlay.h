#pragma once
// The herds' test scenes played headless through the in-process automation driver, with real
// physics and the real navmesh: a flat savanna, the truck at z = -40 heading +Z along x = 0, and
// two point sets beside its way, "AnimalPoints1" at (8, 0, -20) and "AnimalPoints2" at (8, 0, 20).
// So the truck starts nearer herd 1, and the line of equal distance is z = 0.
#include <gtest/gtest.h>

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
#include "game/wildlife/WildlifeTypes.h"
#include "tools/driver/Driver.h"

namespace test {

using nlohmann::json;

// The build list of tests/wildlife/content.
inline constexpr int kHerdScene = 0;    // level "Savanna": zebras and antelopes
inline constexpr int kLevel6Scene = 1;  // the same laid out as "Level6"
inline constexpr int kFaultScene = 2;   // broken templates, a short point set, points off the ground
inline constexpr const char* kGm = "Game_Manager";
inline constexpr const char* kZebra = "ZebraControllerScript";
inline constexpr float kTruckRestY = 1.05f;

class WildlifePlay : public ::testing::Test {
 protected:
  explicit WildlifePlay(int scene = kHerdScene) {
    engine::registerRenderTypes();
    game::registerVehicleTypes();
    static const bool commands = (game::registerVehicleCommands(), true);
    (void)commands;
    game::registerLevelTypes();
    game::registerObjectiveTypes();
    game::registerWildlifeTypes();
    game::PlayerInput::clear();
    dataDir_ = freshDataDir();
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir_;
    options.seed = 1;
    options.contentDir = SR_SOURCE_DIR "/tests/wildlife/content";
    host_ = std::make_unique<app::GameHost>(options);
    host_->setWaitForLoads(true);
    game::setSceneLoader([this](int index) { return host_->loadScene(index); });
    driver_ = std::make_unique<tools::Driver>(*host_);
    engine::events::setRecording(true);
    send({{"cmd", "load"}, {"scene", scene}});
    set(kGm, "GameManager", "time", 9999);  // no level table here: a countdown that never runs out
    // The navmesh bakes after the first frame; the herd stands on it from the next one.
    engine::Navigation::current().waitUntilReady();
    steps(2);
  }
  ~WildlifePlay() override {
    game::PlayerInput::clear();
    game::setSceneLoader({});
    driver_.reset();
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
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
  json call(const std::string& path, const char* component, const char* method, const json& args = json::array()) {
    return send(
        {{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}})["value"];
  }
  json gm(const char* field) { return get(kGm, "GameManager", field); }
  json zebra(const std::string& animal, const char* field) { return get(animal, kZebra, field); }
  bool param(const std::string& animal, const char* name) { return get(animal, "Animator", "parameters")[name]; }
  float speed(const std::string& animal) { return get(animal, "NavAgent", "speed"); }
  void playing(bool on) { set(kGm, "GameManager", "isGame", on); }
  json object(const std::string& path) { return send({{"cmd", "object"}, {"path", path}}); }
  bool active(const std::string& path) { return object(path)["activeInHierarchy"]; }
  std::vector<std::string> animals() { return send({{"cmd", "find"}, {"component", kZebra}})["paths"]; }
  std::vector<std::string> herd(int n) { return gm(n == 1 ? "beforeAnimalslist" : "afterAnimalslist"); }
  std::vector<std::string> points(int n) { return gm(n == 1 ? "beforePoints" : "afterPoints"); }
  json truck() { return send({{"cmd", "vehicle"}}); }
  void teleport(const std::string& path, float x, float y, float z, float yaw = 0) {
    send({{"cmd", "teleport"}, {"path", path}, {"position", {x, y, z}}, {"yaw", yaw}});
  }
  void drive(float throttle, float brake) {
    send({{"cmd", "drive"}, {"throttle", throttle}, {"brake", brake}, {"steer", 0}});
  }
  // Holds an animal where it stands: with its agent off the destination step leaves it be.
  void hold(const std::string& animal) { set(animal, "NavAgent", "enabled", false); }
  std::vector<json> events(const std::string& kind = "") {
    std::vector<json> out;
    const json reply = send({{"cmd", "events"}});
    for (const json& e : reply["events"])
      if (kind.empty() || e["kind"] == kind) out.push_back(e);
    return out;
  }
  std::vector<std::string> logLines(const std::string& containing) {
    std::vector<std::string> out;
    for (const json& e : events("log"))
      if (e["text"].get<std::string>().find(containing) != std::string::npos) out.push_back(e["text"]);
    return out;
  }

  std::string dataDir_;
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<tools::Driver> driver_;
};

// Horizontal distance between two [x, y, z] positions.
inline float flatDistance(const json& a, const json& b) {
  const float dx = a[0].get<float>() - b[0].get<float>(), dz = a[2].get<float>() - b[2].get<float>();
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace test
