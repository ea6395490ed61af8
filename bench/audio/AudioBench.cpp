// What audio adds to a frame: the same scene of playing positional sources stepped with the
// OpenAL null device and with the silent output; compare the two rows of one run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace {

void BM_FrameWithPlayingSources(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  const int sources = int(state.range(0));
  const bool device = state.range(1) != 0;
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::AudioOutput& out = ctx.make<engine::AudioOutput>(!device);
  if (device && out.silent()) return state.SkipWithError("no OpenAL device");
  rt.createObject("camera").addComponent<engine::AudioListener>();
  const auto clip = engine::AudioClip::make("bench", 1, 22050, std::vector<std::int16_t>(22050, 100));
  for (int i = 0; i < sources; ++i) {
    engine::SceneObject& o = rt.createObject("s" + std::to_string(i));
    o.setPosition({float(i), 0, float(i % 7)});
    auto& s = o.addComponent<engine::AudioSource>();
    s.setClip(clip);
    s.setLoop(true);
    s.setSpatialBlend(1);
    s.Play();
  }
  for (auto _ : state) rt.frame(1.f / 60);
  state.counters["voices"] = double(out.voiceCount());
}
BENCHMARK(BM_FrameWithPlayingSources)
    ->ArgNames({"sources", "device"})
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({64, 0})
    ->Args({64, 1});

void BM_DecodeMusicWav(benchmark::State& state) {
  std::ifstream in(std::string(SR_SOURCE_DIR) + "/content/audio/music.wav", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) return state.SkipWithError("content/audio/music.wav missing");
  for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::fromWav(bytes, "audio/music.wav"));
  // Throughput counts the WAV file's bytes, read once before the loop, so disk time is excluded.
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeMusicWav);

}  // namespace
