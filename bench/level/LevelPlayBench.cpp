// A running level's frames: the whole frame's p50 and p99, and the share of it that the level's
// own classes (the play controller's parking check and countdown, the truck's blink tick) take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "app/GameHost.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderTypes.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTypes.h"
#include "game/level/LightController.h"
#include "game/level/SceneLoading.h"
#include "game/vehicle/VehicleModule.h"
#include "game/wildlife/WildlifeTypes.h"
#include "tools/driver/Driver.h"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds(clock_type::time_point a, clock_type::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_LevelFrame(benchmark::State& state) {
  engine::registerRenderTypes();
  game::registerVehicleTypes();
  game::registerLevelTypes();
  game::registerWildlifeTypes();
  app::LaunchOptions options;
  options.headless = true;
  const engine::test::ScratchFolder dataDir;  // its own save folder, gone after the host
  options.dataDir = dataDir.path();
  app::GameHost host(options);
  tools::Driver driver(host);
  driver.handle(R"({"cmd":"prefs.set","key":"Level","int":1})");
  const auto loadStart = clock_type::now();
  driver.handle(R"({"cmd":"load","scene":1})");
  const double loadSeconds = seconds(loadStart, clock_type::now());
  driver.handle(R"({"cmd":"call","path":"Game_Manager","component":"GameManager","method":"PausePanel_Function","args":[2]})");
  driver.handle(R"({"cmd":"call","path":"Level1/Truck1","component":"LightController","method":"doubleIndicators","args":[]})");

  engine::Runtime& rt = host.runtime();
  auto* manager = rt.find("Game_Manager")->getComponent<game::GameManager>();
  auto* lights = rt.findWithTag("PlayerCar")->getComponent<game::LightController>();
  std::vector<double> frames;
  double ownSeconds = 0;
  for (auto _ : state) {
    const auto t0 = clock_type::now();
    host.frame(1.f / 60);
    const auto t1 = clock_type::now();
    manager->Update();
    manager->mint = manager->time / 60;  // the tick's display work without counting down
    manager->txtTime->text = game::countdownText(manager->mint, manager->time % 60);
    lights->IndicatorFunction();
    const auto t2 = clock_type::now();
    frames.push_back(seconds(t0, t1));
    ownSeconds += seconds(t1, t2);
  }
  std::sort(frames.begin(), frames.end());
  double total = 0;
  for (double f : frames) total += f;
  state.counters["load_ms"] = loadSeconds * 1e3;
  state.counters["frame_p50_us"] = frames[frames.size() / 2] * 1e6;
  state.counters["frame_p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
  state.counters["level_classes/frame"] = ownSeconds / total;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
