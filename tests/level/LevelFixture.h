#pragma once
// A headless game in this process, played through the automation driver's requests, with the
// level's classes registered and the play controller's scene loads going through the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/DriverProcess.h"
#include "app/GameHost.h"
#include "engine/core/Events.h"
#include "engine/render/RenderTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneLoading.h"
#include "game/vehicle/VehicleModule.h"
#include "game/wildlife/WildlifeTypes.h"
#include "tools/driver/Driver.h"

namespace test {

using nlohmann::json;

inline constexpr const char* kGm = "Game_Manager";
inline constexpr const char* kPanels = "Canvas/";

class LevelPlay : public ::testing::Test {
 protected:
  LevelPlay() {
    engine::registerRenderTypes();
    game::registerVehicleTypes();
    game::registerLevelTypes();
    game::registerWildlifeTypes();
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir_ = freshDataDir();
    options.seed = 1;
    host_ = std::make_unique<app::GameHost>(options);
    host_->setWaitForLoads(true);
    game::setSceneLoader([this](int index) { return host_->loadScene(index); });
    driver_ = std::make_unique<tools::Driver>(*host_);
    engine::events::setRecording(true);
  }
  ~LevelPlay() override {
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
  void setInt(const char* key, int value) { send({{"cmd", "prefs.set"}, {"key", key}, {"int", value}}); }
  int prefInt(const std::string& key) { return send({{"cmd", "prefs.get"}, {"key", key}})["int"]; }
  std::string prefString(const std::string& key) { return send({{"cmd", "prefs.get"}, {"key", key}})["string"]; }

  // The level scene with this level and truck chosen, as the menu leaves the store.
  void playLevel(int level, int truck = 0) {
    setInt("Level", level);
    setInt("currentSelectedCar", truck);
    send({{"cmd", "load"}, {"scene", 1}});
    events();  // what the load did is not what a test asks about
  }
  void step(int frames, double dt = 1.0 / 60) { send({{"cmd", "step"}, {"frames", frames}, {"dt", dt}}); }
  void wait(double seconds) { send({{"cmd", "wait"}, {"seconds", seconds}}); }
  bool press(const std::string& path) { return send({{"cmd", "press"}, {"path", path}})["pressed"]; }
  json get(const std::string& path, const char* component, const char* field) {
    return send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  void set(const std::string& path, const char* component, const char* field, const json& value) {
    send({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
  }
  json call(const std::string& path, const char* component, const char* method, json args = json::array()) {
    return send({{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}});
  }
  json gm(const char* field) { return get(kGm, "GameManager", field); }
  bool active(const std::string& path) { return send({{"cmd", "object"}, {"path", path}})["activeInHierarchy"]; }
  bool panel(const std::string& name) { return active(kPanels + name); }
  std::string text(const std::string& path) { return send({{"cmd", "ui"}, {"path", path}})["text"]; }
  std::string countdown() { return text(std::string(kPanels) + "GamePlayPanel/TimeText"); }

  // The game's events since the last call, of one kind.
  std::vector<json> events(const std::string& kind = "") {
    std::vector<json> out;
    const json reply = send({{"cmd", "events"}});
    for (const json& e : reply["events"])
      if (kind.empty() || e["kind"] == kind) out.push_back(e);
    return out;
  }
  std::vector<std::string> adCalls() {
    std::vector<std::string> out;
    for (const json& e : events("ad")) out.push_back(e["call"]);
    return out;
  }

  // Through the introduction and the controls panel to the in-game panel, then the first
  // dashboard press starts the play.
  void startPlaying() {
    ASSERT_TRUE(press(std::string(kPanels) + "IntroductionPanel/OkButton"));
    wait(1.6);
    ASSERT_TRUE(press(std::string(kPanels) + "ControlsPanel/WheelButton"));
    wait(2.1);
    ASSERT_TRUE(press(std::string(kPanels) + "GamePlayPanel/Dashboard/StartButton"));
  }

  // The parking zone reads full; with frames of exactly 1 s the countdown ticks once a frame, and
  // the completion lands in the second frame, before that frame's tick.
  void parkWithSecondsLeft(int seconds) {
    set(kGm, "GameManager", "time", seconds + 1);
    set(std::string(kPanels) + "GamePlayPanel/ParkingImage", "Image", "fillAmount", 1.0);
    step(2, 1.0);
  }

  std::string dataDir_;
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<tools::Driver> driver_;
};

}  // namespace test
