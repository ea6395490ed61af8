// Loading a scene of 5,000 objects: the worker's share (read and parse), the main thread's
// share (build and swap in, the hitch a player sees), and the two together.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

using namespace engine;

class Cargo : public Component {
  SR_COMPONENT(Cargo)
 public:
  int points = 0;
  float mass = 1;
  vec3 offset{0.f};
  Handle<SceneObject> next;
  static void reflect(TypeBuilder<Cargo>& t) {
    t.field("points", &Cargo::points).field("mass", &Cargo::mass).field("offset", &Cargo::offset).field("next", &Cargo::next);
  }
};

constexpr int kRoots = 1000, kChildren = 4;  // 5,000 objects, 1,000 components

// A content folder with one scene of 5,000 objects, listed twice so that loads alternate.
struct BenchContent {
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("sr_scene_bench_" + std::to_string(::getpid()));
  BenchContent() {
    TypeRegistry::add<Cargo>();
    std::filesystem::create_directories(root / "scenes");
    std::ofstream out(root / "scenes/big.json");
    out << "{\"objects\": [";
    for (int i = 0; i < kRoots; ++i) {
      out << (i ? "," : "") << "{\"name\": \"Crate" << i << "\", \"tag\": \"Assests\", \"position\": [" << i
          << ", 0, 1], \"rotation\": [0, 90, 0], \"components\": [{\"type\": \"Cargo\", \"points\": " << i
          << ", \"mass\": 2.5, \"offset\": [0, 1, 0], \"next\": \"Crate" << (i + 1) % kRoots << "/Part0\"}],"
          << " \"children\": [";
      for (int c = 0; c < kChildren; ++c) out << (c ? "," : "") << "{\"name\": \"Part" << c << "\", \"scale\": [1, 2, 1]}";
      out << "]}";
    }
    out << "]}";
    std::ofstream(root / "build.json") << R"({"scenes": ["scenes/big.json", "scenes/big.json"]})";
    log::setQuietBelow(log::Level::Warning);  // a line per swap would drown the figures
  }
  ~BenchContent() { std::filesystem::remove_all(root); }
};

BenchContent& content() {
  static BenchContent c;
  return c;
}

void BM_ReadAndParse5000(benchmark::State& state) {
  const BenchContent& c = content();
  for (auto _ : state) benchmark::DoNotOptimize(SceneFile::read(c.root, "scenes/big.json"));
  state.counters["objects/s"] = benchmark::Counter(double(kRoots * (1 + kChildren)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadAndParse5000)->Unit(benchmark::kMillisecond);

void BM_LoadNow5000(benchmark::State& state) {
  Context ctx;
  ctx.setContentRoot(content().root);
  SceneManager& scenes = ctx.make<SceneManager>();
  int index = 0;
  for (auto _ : state) {
    if (!scenes.loadNow(index, nullptr)) state.SkipWithError("load failed");
    index ^= 1;
  }
  state.counters["objects/s"] = benchmark::Counter(double(kRoots * (1 + kChildren)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadNow5000)->Unit(benchmark::kMillisecond);

// Only the frame in which the parsed scene is built and swapped in (and the old one destroyed).
void BM_AsyncSwapFrame5000(benchmark::State& state) {
  Context ctx;
  Runtime& rt = ctx.runtime();
  ctx.setContentRoot(content().root);
  SceneManager& scenes = ctx.make<SceneManager>();
  int index = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto load = scenes.loadAsync(index);
    load->setAllowActivation(false);
    while (load->progress() < 0.9f && !load->isDone()) {
      rt.frame(1.f / 60);
      std::this_thread::yield();
    }
    load->setAllowActivation(true);
    state.ResumeTiming();
    rt.frame(1.f / 60);
    if (!load->isDone() || load->failed()) state.SkipWithError("load did not swap in");
    index ^= 1;
  }
}
BENCHMARK(BM_AsyncSwapFrame5000)->Unit(benchmark::kMillisecond);

}  // namespace
