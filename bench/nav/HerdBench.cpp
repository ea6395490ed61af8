// What a herd of six costs a fixed step of a real level: level 1's frames of one physics step
// each, in alternating blocks with its herd switched on and off, so drift falls on both alike.
// herd_us is the difference of their medians: the crowd's six agents, their behaviours and
// animators, and their kinematic bodies on the ground.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/Navigation.h"
#include "engine/render/RenderTypes.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneLoading.h"
#include "game/vehicle/VehicleModule.h"
#include "game/wildlife/WildlifeTypes.h"
#include "tests/support/ScratchFolder.h"
#include "tools/driver/Driver.h"

namespace {

using clock_type = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_HerdOnAFixedStep(benchmark::State& state) {
  engine::log::setQuietBelow(engine::log::Level::Warning);
  engine::registerRenderTypes();
  game::registerVehicleTypes();
  game::registerLevelTypes();
  game::registerWildlifeTypes();
  app::LaunchOptions options;
  options.headless = true;
  options.seed = 1;
  const engine::test::ScratchFolder dataDir;  // its own save folder, gone after the host
  options.dataDir = dataDir.path();
  {
    app::GameHost host(options);
    tools::Driver driver(host);
    driver.handle(R"({"cmd":"prefs.set","key":"Level","int":1})");
    driver.handle(R"({"cmd":"load","scene":1})");
    engine::context().navigation()->waitUntilReady();
    host.frame(0.02f);
    engine::Runtime& rt = host.runtime();
    const auto* manager = rt.find("Game_Manager")->getComponent<game::GameManager>();
    std::vector<engine::Handle<engine::SceneObject>> herd = manager->beforeAnimalslist;
    if (herd.size() != 6) state.SkipWithError("level 1 has no herd of six at its start");
    const auto showHerd = [&](bool on) {
      for (const auto& animal : herd)
        if (animal) animal->setActive(on);
      host.frame(0.02f);  // joining and leaving the crowd and the world is not what is measured
    };
    for (int i = 0; i < 100; ++i) host.frame(0.02f);  // the herd walks off, the truck settles

    constexpr int kBlock = 25;
    std::vector<double> with, without;
    for (auto _ : state) {
      for (bool on : {true, false}) {
        showHerd(on);
        for (int i = 0; i < kBlock; ++i) {
          const auto t0 = clock_type::now();
          host.frame(0.02f);
          (on ? with : without).push_back(std::chrono::duration<double>(clock_type::now() - t0).count());
        }
      }
    }
    showHerd(true);
    if (!with.empty()) {
      state.counters["step_with_herd_us"] = median(with) * 1e6;
      state.counters["step_without_us"] = median(without) * 1e6;
      state.counters["herd_us"] = (median(with) - median(without)) * 1e6;
    }
  }
}
BENCHMARK(BM_HerdOnAFixedStep)->Unit(benchmark::kMillisecond)->Iterations(800);

}  // namespace
