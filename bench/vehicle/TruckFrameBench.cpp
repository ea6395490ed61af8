// The truck's own cost against the physics it sits on: on the test track (five trucks, three
// cargo boxes), the controllers' physics-step work and the follow camera's frame work, each
// timed apart from one world step. The ratio is the figure to watch.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/support/ScratchFolder.h"
#include "app/GameHost.h"
#include "engine/core/Context.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderTypes.h"
#include "game/vehicle/DriveInput.h"
#include "game/vehicle/FollowCamera.h"
#include "game/vehicle/VehicleController.h"
#include "game/vehicle/VehicleModule.h"
#include "tools/driver/Driver.h"

namespace {

void BM_TruckAgainstPhysicsStep(benchmark::State& state) {
  engine::registerPhysicsTypes();
  engine::registerRenderTypes();
  game::registerVehicleTypes();
  game::registerVehicleCommands();
  app::LaunchOptions options;
  options.headless = true;
  const engine::test::ScratchFolder dataDir;  // its own save folder, gone after the host
  options.dataDir = dataDir.path();
  options.contentDir = SR_TEST_CONTENT;  // the test track
  app::GameHost host(options);
  engine::PhysicsWorld& physics = *engine::context().physics();  // the host's
  tools::Driver driver(host);
  driver.handle(R"({"cmd":"load","scene":2})");
  driver.handle(R"({"cmd":"drive","throttle":0.6,"steer":0.3})");
  driver.handle(R"({"cmd":"step","frames":100,"dt":0.02})");

  std::vector<game::VehicleController*> trucks;
  host.runtime().forEachObject([&](engine::SceneObject& o) {
    if (auto* v = o.getComponent<game::VehicleController>()) trucks.push_back(v);
  });
  auto* camera = host.runtime().findObjectOfType<game::FollowCamera>();
  using clock = std::chrono::steady_clock;
  double truckSeconds = 0, cameraSeconds = 0, stepSeconds = 0;
  for (auto _ : state) {
    const auto t0 = clock::now();
    for (game::VehicleController* v : trucks) v->FixedUpdate();
    const auto t1 = clock::now();
    physics.fixedStep(engine::Time::fixedDeltaTime);
    const auto t2 = clock::now();
    camera->LateUpdate();
    const auto t3 = clock::now();
    truckSeconds += std::chrono::duration<double>(t1 - t0).count();
    stepSeconds += std::chrono::duration<double>(t2 - t1).count();
    cameraSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  const double n = double(state.iterations());
  state.counters["truck_us"] = truckSeconds / n / trucks.size() * 1e6;
  state.counters["camera_us"] = cameraSeconds / n * 1e6;
  state.counters["step_us"] = stepSeconds / n * 1e6;
  // One truck and its camera against the world step it rides on.
  state.counters["truck+camera/step"] = (truckSeconds / trucks.size() + cameraSeconds) / stepSeconds;
}
BENCHMARK(BM_TruckAgainstPhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
