#pragma once
// `--benchmark`: the heaviest level of the level scene, flown through on a fixed camera path
// while the window times every frame.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace app {

// One run's figures, kept as a line of bench/results/benchmark.csv so runs on other days and
// machines can be compared.
struct BenchmarkResult {
  std::string quality, glVersion;
  float p50 = 0, p95 = 0, p99 = 0;
  float drawRatio = 0, frameRatio = 0;  // the game's drawing and its whole frame, to the yardstick's
};
// Appends the result with the date, the CPU, its cores and software GL's threads to the CSV in
// `folder` (made with its header when new); false, logged, when it cannot be written.
bool appendBenchmarkResult(const std::filesystem::path& folder, const BenchmarkResult& result);

// The level (1..12) whose objects hold the most triangles in the loaded level scene; 0 when the
// scene has no level list.
int heaviestLevel(engine::Runtime& runtime);

// Low over the active level's road from behind its start through its route's waypoints up to its
// destination, looking ahead and swinging from side to side; t runs from 0 to 1 over the benchmark.
class BenchmarkFlight {
 public:
  explicit BenchmarkFlight(engine::Runtime& runtime);
  void fly(float t) const;
  // An explosion goes off on the road ahead at t = kBlastAt unless `calm`; its particles burn
  // until kBlastEnd, which the window reports on by itself.
  static constexpr float kBlastAt = 0.3f, kBlastEnd = 0.6f;
  void setOffBlast(float t, bool calm);

 private:
  bool blasted_ = false;
  // Without a level (the stand-in scene): across its hills.
  std::vector<engine::vec3> path_{{60.f, 28.f, 40.f}, {330.f, 22.f, 350.f}};
};

}  // namespace app
