// How much faster than real time the autopilot plays headless: a whole play of level 1 (the
// scene load and the start through the panels included), as game seconds per wall second.
// The requirement is 20x on one core: run under `taskset -c 0`.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tools/autopilot/AutopilotPlay.h"

namespace {

void BM_AutopilotPlay(benchmark::State& state) {
  app::LaunchOptions options;
  options.headless = true;
  double game = 0, wall = 0;
  int completed = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const tools::PlayReport r = tools::playHeadless(options, {int(state.range(0)), 0, 1, {}});
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game += r.gameSeconds;
    completed += r.completed() ? 1 : 0;
  }
  state.counters["timesRealTime"] = wall > 0 ? game / wall : 0;
  state.counters["completed"] = double(completed) / double(state.iterations());
}
BENCHMARK(BM_AutopilotPlay)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
