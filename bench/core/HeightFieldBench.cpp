// A terrain at its largest resolution (4097 x 4097 samples) with camps and winding roads, as
// `supplyrun validate` and a level load build it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Mesh.h"

namespace {

// Builds the terrain's JSON from six flats and three roads. Each ternary puts a comma before every
// element but the first, since JSON allows no trailing comma.
std::string largestTerrain() {
  std::string flats, paths;
  for (int i = 0; i < 6; ++i)
    flats += std::string(i ? "," : "") + R"({"center": [)" + std::to_string(100 + 130 * i) + ", " +
             std::to_string(150 + 110 * i) + R"(], "radius": 20, "falloff": 15, "height": 2})";
  for (int p = 0; p < 3; ++p) {
    paths += std::string(p ? "," : "") + R"({"width": 8, "falloff": 10, "points": [)";
    // The last coordinate zigzags by 60 along a road: for p = 1 it alternates between 350 and 410
    // while the first climbs from 40 to 920.
    for (int i = 0; i < 12; ++i)
      paths += std::string(i ? "," : "") + "[" + std::to_string(40 + 80 * i) + ", " + std::to_string(i % 3) + ", " +
               std::to_string(100 + 250 * p + (i % 2) * 60) + "]";
    paths += "]}";
  }
  return R"({"resolution": 4097, "size": [1000, 1000], "amplitude": 20, "frequency": 0.01, "octaves": 4,
            "flats": [)" + flats + R"(], "paths": [)" + paths + "]}";
}

void BM_HeightFieldAtLargestResolution(benchmark::State& state) {
  const std::string description = largestTerrain();
  // The JSON text is assembled outside the loop, but parsing it is part of the timed build.
  for (auto _ : state) benchmark::DoNotOptimize(engine::HeightField::fromDescription(description, "largest"));
}
BENCHMARK(BM_HeightFieldAtLargestResolution)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
