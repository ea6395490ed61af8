// The runtime's own cost per frame: a scene of 5,000 objects of which 1,000 carry a behaviour
// with per-frame work, stepped at 60 fps (so physics steps come and go as in play).
#include <benchmark/benchmark.h>

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace {

class Spinner : public engine::Component {
  SR_COMPONENT(Spinner)
 public:
  float angle = 0;
  void Update() override { angle += 90.f * engine::Time::deltaTime(); }
  void FixedUpdate() override { angle *= 0.999f; }
  static void reflect(engine::TypeBuilder<Spinner>& t) { t.field("angle", &Spinner::angle); }
};

void buildScene(engine::Runtime& rt, int objects, int behaviours) {
  engine::SceneObject* parent = nullptr;
  for (int i = 0; i < objects; ++i) {
    if (i % 50 == 0) parent = &rt.createObject("group" + std::to_string(i));
    engine::SceneObject& o = rt.createObject("o" + std::to_string(i), parent);
    if (i % (objects / behaviours) == 0) o.addComponent<Spinner>();
  }
}

void BM_Frame(benchmark::State& state) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  buildScene(rt, int(state.range(0)), int(state.range(1)));
  rt.frame(1.f / 60);
  for (auto _ : state) rt.frame(1.f / 60);
  state.SetLabel(std::to_string(state.range(0)) + " objects, " + std::to_string(state.range(1)) + " behaviours");
}
BENCHMARK(BM_Frame)->Args({5000, 1000})->Unit(benchmark::kMicrosecond);

// The same frame with a timed sequence and a repeating call on every behaviour.
class Ticker : public engine::Component {
  SR_COMPONENT(Ticker)
 public:
  int ticks = 0;
  void Start() override {
    invokeRepeating("Tick", 0.f, 1.f);
    startCoroutine(Loop());
  }
  engine::Task Loop() {
    for (;;) co_await engine::wait(0.5f);
  }
  void Tick() { ++ticks; }
  static void reflect(engine::TypeBuilder<Ticker>& t) { t.method("Tick", &Ticker::Tick); }
};

void BM_FrameWithSchedules(benchmark::State& state) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  for (int i = 0; i < int(state.range(0)); ++i) rt.createObject("t").addComponent<Ticker>();
  rt.frame(1.f / 60);
  for (auto _ : state) rt.frame(1.f / 60);
}
BENCHMARK(BM_FrameWithSchedules)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
