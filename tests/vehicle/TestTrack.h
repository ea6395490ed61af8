/*
 * Runs a whole headless game inside the test process and talks to it in the driver's JSON
 * commands. The constructor registers types and commands, then loads the scene. A test then sets
 * the input with drive(), lets simulated time pass with seconds(), and reads the outcome through
 * field(), position() or a command of its own.
 */
#pragma once
// The test track (build index 2) played through the in-process automation driver: four trucks
// side by side (Truck, Truck1..3: the garage's four types), one more parked on a 15° slope,
// three cargo boxes on the first truck's bed, a follow camera and a dashboard.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../support/DriverProcess.h"
#include "app/GameHost.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/vehicle/DriveInput.h"
#include "game/vehicle/VehicleModule.h"
#include "tools/driver/Driver.h"

namespace test {

using nlohmann::json;

inline constexpr int kTestTrack = 2;
inline const char* const kTrucks[] = {"Truck", "Truck1", "Truck2", "Truck3"};

// The fixed seed and the fresh data folder keep one run from depending on another.
inline app::LaunchOptions headlessOptions() {
  app::LaunchOptions o;
  o.headless = true;
  o.seed = 7;
  o.dataDir = test::freshDataDir();
  return o;
}

class TestTrack : public ::testing::Test {
 public:
  TestTrack() {
    engine::registerPhysicsTypes();
    engine::registerRenderTypes();
    game::registerVehicleTypes();
    game::registerVehicleCommands();
    game::PlayerInput::clear();
    const json loaded = send({{"cmd", "load"}, {"scene", kTestTrack}});
    // GoogleTest's ASSERT macros can't be used in a constructor, so a failed load is recorded and
    // the test body still runs.
    EXPECT_EQ(loaded["ok"], true) << loaded.dump();
  }
  ~TestTrack() override { game::PlayerInput::clear(); }

  json send(const json& request) { return driver.handle(request.dump()); }
  // For requests that have to succeed: a refusal is recorded as a failure, and the reply is
  // returned either way.
  json ok(const json& request) {
    json reply = send(request);
    EXPECT_EQ(reply["ok"], true) << request.dump() << " → " << reply.dump();
    return reply;
  }
  // Steps of 0.02 s, rounded to the nearest whole frame: 1.2 s is 60 frames, and less than 0.01 s
  // is none.
  void seconds(double s) { ok({{"cmd", "step"}, {"frames", int(s * 50 + 0.5)}, {"dt", 0.02}}); }
  json field(const std::string& path, const std::string& component, const std::string& name) {
    return ok({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", name}})["value"];
  }
  // In km/h, negative in reverse.
  float speed(const std::string& truck) { return field(truck, "VehicleController", "speed").get<float>(); }
  engine::vec3 position(const std::string& path) {
    const json p = ok({{"cmd", "object"}, {"path", path}})["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  // Sends all four inputs each time, so none lingers from an earlier call. They stay in force
  // through the steps that follow.
  void drive(float throttle, float brake, float steer, bool handbrake = false) {
    ok({{"cmd", "drive"}, {"throttle", throttle}, {"brake", brake}, {"steer", steer}, {"handbrake", handbrake}});
  }

  app::GameHost host{headlessOptions()};
  // Takes host, so it has to be declared after it.
  tools::Driver driver{host};
};

}  // namespace test
