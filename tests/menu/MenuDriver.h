#pragma once
// The game's own menu scene played headless through the in-process automation driver, on a
// fresh store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../support/ScenePlay.h"
#include "engine/core/Log.h"

namespace test {

using nlohmann::json;

inline constexpr const char* kMenu = "Menu Manager";
inline constexpr const char* kGarage = "Canvas/CarSelectionPanel";
inline constexpr const char* kCars[] = {"Garage/TruckStand/Army Truck", "Garage/TruckStand/Desert Hauler",
                                         "Garage/TruckStand/Mountain Carrier", "Garage/TruckStand/Heavy Transporter"};
inline constexpr int kPrices[] = {0, 500, 1500, 3000};

class MenuDriver : public ScenePlay {
 protected:
  MenuDriver() : ScenePlay("", -1, std::nullopt) { engine::log::setQuietBelow(engine::log::Level::Error); }

  // The menu scene as a new start of it: what the store holds now is what it reads.
  void startMenu() {
    send({{"cmd", "load"}, {"scene", 0}});
    events();  // what the start did is not the test's business
  }
  std::string menuText(const std::string& path) { return ui(path)["text"]; }
  std::string sprite(const std::string& path) { return ui(path)["sprite"].is_null() ? "" : ui(path)["sprite"]; }

  // The garage, from the main menu's play button.
  void openGarage() { ASSERT_TRUE(press("Canvas/MainMenuPanel/PlayButton")); }
  void garageButton(const char* name) { ASSERT_TRUE(press(std::string(kGarage) + "/" + name)); }
};

// Events of one kind, in order.
inline std::vector<json> eventsOf(const json& list, const std::string& kind) {
  std::vector<json> out;
  for (const json& e : list)
    if (e.value("kind", "") == kind) out.push_back(e);
  return out;
}

}  // namespace test
