#pragma once
// The game in this process, played through the automation driver's requests: a fresh store,
// the menu types, and the host's scene loads for the game's own loads.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/DriverProcess.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneLoading.h"
#include "game/vehicle/VehicleModule.h"
#include "game/wildlife/WildlifeTypes.h"
#include "tools/driver/Driver.h"

namespace test {

using nlohmann::json;

inline constexpr const char* kMenu = "Menu Manager";
inline constexpr const char* kGarage = "Canvas/CarSelectionPanel";
inline constexpr const char* kCars[] = {"Garage/TruckStand/Army Truck", "Garage/TruckStand/Desert Hauler",
                                         "Garage/TruckStand/Mountain Carrier", "Garage/TruckStand/Heavy Transporter"};
inline constexpr int kPrices[] = {0, 500, 1500, 3000};

class MenuDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setQuietBelow(engine::log::Level::Error);
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = freshDataDir();
    host_ = std::make_unique<app::GameHost>(options);
    // The level scene's types, so the loop can enter it.
    engine::registerRenderTypes();
    game::registerLevelTypes();
    game::registerWildlifeTypes();
    game::registerVehicleTypes();
    driver_ = std::make_unique<tools::Driver>(*host_);
    game::setSceneLoader([this](int index) {
      auto load = host_->loadScene(index);
      if (holdLoads) load->setAllowActivation(false);
      return load;
    });
  }
  void TearDown() override {
    game::setSceneLoader({});
    driver_.reset();
    host_.reset();
  }

  // One request; a refused one fails the test with the request and the reply.
  json send(const json& request) {
    json reply = driver_->handle(request.dump());
    EXPECT_TRUE(reply.value("ok", false)) << request.dump() << " -> " << reply.dump();
    return reply;
  }

  // The menu scene as a new start of it: what the store holds now is what it reads.
  void startMenu() {
    send({{"cmd", "load"}, {"scene", 0}});
    send({{"cmd", "events"}});  // what the start did is not the test's business
  }
  void setInt(const std::string& key, int value) { send({{"cmd", "prefs.set"}, {"key", key}, {"int", value}}); }
  void setString(const std::string& key, const std::string& value) {
    send({{"cmd", "prefs.set"}, {"key", key}, {"string", value}});
  }
  int getInt(const std::string& key) { return send({{"cmd", "prefs.get"}, {"key", key}})["int"]; }
  std::string getString(const std::string& key) { return send({{"cmd", "prefs.get"}, {"key", key}})["string"]; }

  bool press(const std::string& path) { return send({{"cmd", "press"}, {"path", path}})["pressed"]; }
  json ui(const std::string& path) { return send({{"cmd", "ui"}, {"path", path}}); }
  bool active(const std::string& path) { return send({{"cmd", "object"}, {"path", path}})["activeInHierarchy"]; }
  json object(const std::string& path) { return send({{"cmd", "object"}, {"path", path}}); }
  json get(const std::string& path, const std::string& component, const std::string& field) {
    return send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  void call(const std::string& path, const std::string& component, const std::string& method, json args = json::array()) {
    send({{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}});
  }
  void step(int frames = 1, double dt = 1.0 / 60) { send({{"cmd", "step"}, {"frames", frames}, {"dt", dt}}); }
  void wait(double seconds) { send({{"cmd", "wait"}, {"seconds", seconds}}); }
  json events() { return send({{"cmd", "events"}})["events"]; }
  std::string menuText(const std::string& path) { return ui(path)["text"]; }
  std::string sprite(const std::string& path) { return ui(path)["sprite"].is_null() ? "" : ui(path)["sprite"]; }

  // The garage, from the main menu's play button.
  void openGarage() { ASSERT_TRUE(press("Canvas/MainMenuPanel/PlayButton")); }
  void garageButton(const char* name) { ASSERT_TRUE(press(std::string(kGarage) + "/" + name)); }

  bool holdLoads = false;  // game loads wait at 0.9, parsed but not swapped in

 private:
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<tools::Driver> driver_;
};

// Events of one kind, in order.
inline std::vector<json> eventsOf(const json& list, const std::string& kind) {
  std::vector<json> out;
  for (const json& e : list)
    if (e.value("kind", "") == kind) out.push_back(e);
  return out;
}

}  // namespace test
