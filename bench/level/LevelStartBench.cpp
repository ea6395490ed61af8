// A level's start, from the menu: the level scene's load (read, parse, build), the switch until
// the level's first frame has run, when its navmesh is ready, and how many fixed steps the next
// wall second holds while the navmesh is baked or loaded. `baked`: as without a shipped navmesh.
// Run on two cores as a player's machine may be: taskset -c 2,3 build/bench/level/bench_level
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/Context.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/Navigation.h"
#include "game/foundations/SaveState.h"
#include "game/level/SceneLoading.h"
#include "tests/support/ScratchFolder.h"

namespace {

using clock_type = std::chrono::steady_clock;

double since(clock_type::time_point t) { return std::chrono::duration<double>(clock_type::now() - t).count(); }

void BM_LevelStart(benchmark::State& state) {
  const bool shipped = state.range(0) == 1;
  const int level = int(state.range(1));
  for (auto _ : state) {
    {
      const engine::test::ScratchFolder data;  // its own save folder, gone after the host
      app::LaunchOptions options;
      options.headless = true;
      options.dataDir = data.path();
      options.seed = 1;
      app::GameHost host(options);
      host.setWaitForLoads(true);
      engine::Navigation& nav = *engine::context().navigation();
      if (!shipped) nav.setShippedFile({});
      engine::navcache::clear();
      auto menu = host.loadScene(0);
      for (int i = 0; i < 600 && !menu->isDone(); ++i) host.frame(0.02f);
      host.frame(0.02f);
      game::save::setLevel(level);

      const auto start = clock_type::now();
      const auto load = host.loadScene(1);
      while (!load->isDone()) host.frame(0.02f);
      const double loaded = since(start);
      host.frame(0.02f);  // the level's first frame: its Start, and the navigation takes its geometry
      const double switched = since(start);
      double ready = 0;
      int steps = 0;
      const auto second = clock_type::now();
      while (since(second) < 1.0) {
        host.frame(0.02f);  // one fixed step each
        ++steps;
        if (!ready && nav.isReady()) ready = since(start);
      }
      if (!nav.waitUntilReady() || nav.lastCameFromShippedFile() != shipped) state.SkipWithError("not the navmesh asked for");
      if (!ready) ready = since(start);  // a bake that outlasted the second
      state.counters["load_ms"] = loaded * 1e3;
      state.counters["switch_ms"] = switched * 1e3;
      state.counters["navmesh_ready_ms"] = ready * 1e3;
      state.counters["steps_first_second"] = steps;
    }
  }
}
BENCHMARK(BM_LevelStart)
    ->ArgNames({"shipped", "level"})
    ->Args({0, 6})
    ->Args({1, 6})
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
