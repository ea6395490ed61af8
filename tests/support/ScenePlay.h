#pragma once
// One of our test scenes played headless through the in-process automation driver, with real
// physics, as a player plays it: a fresh data folder (removed afterwards), the host's scene loads
// for the game's own, the driver's requests as calls. Scene fixtures derive from it and add what
// their pieces need.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "app/GameHost.h"
#include "engine/core/Events.h"
#include "engine/core/Time.h"
#include "game/level/SceneLoading.h"
#include "game/vehicle/DriveInput.h"
#include "tools/driver/Driver.h"

namespace test {

using nlohmann::json;

class ScenePlay : public ::testing::Test {
 protected:
  // Loads build index `scene` (none when negative) of the content folder `contentDir` (its own
  // build.json; empty: the game's content).
  explicit ScenePlay(const std::string& contentDir = "", int scene = -1) {
    game::PlayerInput::clear();
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir_ = freshDataDir();
    options.seed = 1;
    options.contentDir = contentDir;
    host_ = std::make_unique<app::GameHost>(options);  // it registers the game's types
    host_->setWaitForLoads(true);
    game::setSceneLoader([this](int index) { return host_->loadScene(index); });
    driver_ = std::make_unique<tools::Driver>(*host_);
    engine::events::setRecording(true);
    if (scene >= 0) send({{"cmd", "load"}, {"scene", scene}});
  }
  ~ScenePlay() override {
    game::PlayerInput::clear();
    game::setSceneLoader({});
    driver_.reset();
    host_.reset();
    engine::Time::setTimeScale(1.f);  // a mine's slow motion must not reach the next test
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
  json call(const std::string& path, const char* component, const char* method, const json& args = json::array()) {
    return send({{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}})["value"];
  }
  json gm(const char* field) { return get("Game_Manager", "GameManager", field); }
  void playing(bool on) { set("Game_Manager", "GameManager", "isGame", on); }
  json object(const std::string& path) { return send({{"cmd", "object"}, {"path", path}}); }
  bool active(const std::string& path) { return object(path)["activeInHierarchy"]; }
  json ui(const std::string& path) { return send({{"cmd", "ui"}, {"path", path}}); }
  json truck() { return send({{"cmd", "vehicle"}}); }
  float truckZ() { return truck()["position"][2]; }
  void teleport(const std::string& path, float x, float y, float z, float yaw = 0) {
    send({{"cmd", "teleport"}, {"path", path}, {"position", {x, y, z}}, {"yaw", yaw}});
  }
  void drive(float throttle, float brake, float steer = 0) {
    send({{"cmd", "drive"}, {"throttle", throttle}, {"brake", brake}, {"steer", steer}});
  }
  // The game's events since the last call, of one kind (all with none).
  std::vector<json> events(const std::string& kind = "") {
    std::vector<json> out;
    const json reply = send({{"cmd", "events"}});
    for (const json& e : reply["events"])
      if (kind.empty() || e["kind"] == kind) out.push_back(e);
    return out;
  }

  std::string dataDir_;
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<tools::Driver> driver_;
};

}  // namespace test
