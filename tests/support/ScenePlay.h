#pragma once
// The game played headless in this process, as a player plays it, through the automation
// driver: the real host (it registers the game's types and sends the game's scene loads to
// itself), the in-process driver, and a fresh data folder removed with the fixture. Every game
// test stands on it; scene fixtures derive from it and add what their pieces need. The host's
// context holds all the game's state, so each fixture starts as a fresh game.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/GameHost.h"
#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "game/level/SceneLoading.h"
#include "game/vehicle/DriveInput.h"
#include "tools/driver/Driver.h"

namespace test {

using nlohmann::json;

class ScenePlay : public ::testing::Test {
 protected:
  // Loads build index `scene` (none when negative) of the content folder `contentDir` (its own
  // build.json; empty: the game's content), the game's random numbers seeded with `seed`.
  explicit ScenePlay(const std::string& contentDir = "", int scene = -1,
                     std::optional<std::uint64_t> seed = 1) {
    startGame(data_.path(), contentDir, scene, seed);
  }
  ~ScenePlay() override { endGame(); }

  // A game on the data folder `dataDir`, after the last one has ended.
  void startGame(const std::filesystem::path& dataDir, const std::string& contentDir = "", int scene = -1,
                 std::optional<std::uint64_t> seed = 1) {
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = seed;
    options.contentDir = contentDir;
    host_ = std::make_unique<app::GameHost>(options);
    driver_ = std::make_unique<tools::Driver>(*host_);
    if (scene >= 0) send({{"cmd", "load"}, {"scene", scene}});
  }
  // The game ends here: its host and context go, so that another may start after it.
  void endGame() {
    driver_.reset();
    host_.reset();
  }

  // One request; a refused one fails the test with the request and the reply.
  json send(const json& request) {
    json reply = attempt(request);
    EXPECT_EQ(reply["ok"], true) << request.dump() << " → " << reply.dump();
    return reply;
  }
  // One request whose refusal the test itself looks at.
  json attempt(const json& request) { return driver_->handle(request.dump()); }

  // Frames of one physics step each, in real seconds.
  void steps(int n) { send({{"cmd", "step"}, {"frames", n}, {"dt", 0.02}}); }
  void seconds(double s) { steps(int(s * 50 + 0.5)); }
  void step(int frames = 1, double dt = 1.0 / 60) { send({{"cmd", "step"}, {"frames", frames}, {"dt", dt}}); }
  void wait(double seconds) { send({{"cmd", "wait"}, {"seconds", seconds}}); }

  json get(const std::string& path, const std::string& component, const std::string& field) {
    return send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
  }
  void set(const std::string& path, const std::string& component, const std::string& field, const json& value) {
    send({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}});
  }
  json call(const std::string& path, const std::string& component, const std::string& method,
            const json& args = json::array()) {
    return send({{"cmd", "call"}, {"path", path}, {"component", component}, {"method", method}, {"args", args}})["value"];
  }
  json gm(const char* field) { return get("Game_Manager", "GameManager", field); }
  void playing(bool on) { set("Game_Manager", "GameManager", "isGame", on); }
  json object(const std::string& path) { return send({{"cmd", "object"}, {"path", path}}); }
  bool active(const std::string& path) { return object(path)["activeInHierarchy"]; }
  json ui(const std::string& path) { return send({{"cmd", "ui"}, {"path", path}}); }
  bool press(const std::string& path) { return send({{"cmd", "press"}, {"path", path}})["pressed"]; }

  json truck() { return send({{"cmd", "vehicle"}}); }
  float truckZ() { return truck()["position"][2]; }
  void teleport(const std::string& path, float x, float y, float z, float yaw = 0) {
    send({{"cmd", "teleport"}, {"path", path}, {"position", {x, y, z}}, {"yaw", yaw}});
  }
  // The pedals and the wheel; the handbrake stays as it is unless given.
  void drive(float throttle, float brake = 0, float steer = 0, std::optional<bool> handbrake = {}) {
    json request{{"cmd", "drive"}, {"throttle", throttle}, {"brake", brake}, {"steer", steer}};
    if (handbrake) request["handbrake"] = *handbrake;
    send(request);
  }

  void setInt(const std::string& key, int value) { send({{"cmd", "prefs.set"}, {"key", key}, {"int", value}}); }
  void setString(const std::string& key, const std::string& value) {
    send({{"cmd", "prefs.set"}, {"key", key}, {"string", value}});
  }
  int prefInt(const std::string& key) { return send({{"cmd", "prefs.get"}, {"key", key}})["int"]; }
  std::string prefString(const std::string& key) { return send({{"cmd", "prefs.get"}, {"key", key}})["string"]; }

  // The game's events since the last call, of one kind (all with none).
  std::vector<json> events(const std::string& kind = "") {
    std::vector<json> out;
    const json reply = send({{"cmd", "events"}});
    for (const json& e : reply["events"])
      if (kind.empty() || e["kind"] == kind) out.push_back(e);
    return out;
  }

  // The game's own scene loads from now on stop at 0.9, parsed but not swapped in, while `hold`.
  void holdLoads(bool hold) {
    host_->context().setSceneLoader([this, hold](int index) {
      auto load = host_->loadScene(index);
      if (hold) load->setAllowActivation(false);
      return load;
    });
  }

  engine::test::TempDir data_;  // first in, last out: the host's store lives in it
  std::unique_ptr<app::GameHost> host_;
  std::unique_ptr<tools::Driver> driver_;
};

}  // namespace test
