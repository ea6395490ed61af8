// The CPU side of a drawn frame, which the window's frame time rests on: walking the scene for
// things to draw, finding the widget under the pointer, and building the terrain's mesh.
// The GPU side is measured by `supplyrun --benchmark`.
#include <benchmark/benchmark.h>

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelMeshes.h"
#include "engine/render/RenderTypes.h"
#include "tools/standin/StandInScene.h"
#include "engine/render/Terrain.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/UiTypes.h"

namespace {

void setUp(engine::Context& ctx) {
  static const bool once = [] {
    engine::registerUiTypes();
    engine::registerRenderTypes();
    engine::registerStandInTypes();
    return true;
  }();
  (void)once;
  ctx.setContentRoot(SR_BENCH_CONTENT);
  engine::Mesh::registerBuiltins();
  engine::registerModelMeshes();
}

// What the renderer's collect pass does: every active renderer with its world matrix.
void BM_CollectRenderersOfTheStandInLevel(benchmark::State& state) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  setUp(ctx);
  engine::buildStandInLevel(rt, int(state.range(0)));
  rt.frame(1.f / 60);
  for (auto _ : state) {
    std::size_t found = 0;
    glm::mat4 sum(0.f);
    rt.forEachObject([&](engine::SceneObject& o) {
      if (!o.activeInHierarchy()) return;
      for (engine::Component* c : o.components())
        if (auto* r = dynamic_cast<engine::MeshRenderer*>(c); r && r->mesh) {
          sum += o.localToWorld();
          ++found;
        }
    });
    benchmark::DoNotOptimize(sum);
    state.counters["renderers"] = double(found);
  }
}
BENCHMARK(BM_CollectRenderersOfTheStandInLevel)->Arg(200)->Arg(600)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A press, a drag step and a release over the stand-in menu's buttons.
void BM_PointerOverTheMenu(benchmark::State& state) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  setUp(ctx);
  engine::buildStandInMenu(rt);
  rt.frame(1.f / 60);
  engine::PointerInput pointer;
  pointer.setWindow({1280.f, 720.f});
  for (auto _ : state) {
    pointer.press(engine::PointerInput::kMouse, {250.f, 300.f});
    pointer.move(engine::PointerInput::kMouse, {260.f, 300.f});
    pointer.release(engine::PointerInput::kMouse, {900.f, 300.f});
  }
}
BENCHMARK(BM_PointerOverTheMenu)->Unit(benchmark::kMicrosecond);

void BM_TerrainMesh(benchmark::State& state) {
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  setUp(ctx);
  auto& terrain = rt.createObject("Terrain").addComponent<engine::Terrain>();
  const std::string description =
      R"({"resolution": )" + std::to_string(state.range(0)) + R"(, "size": [400, 400], "amplitude": 20})";
  for (auto _ : state) {
    terrain.heightField = engine::HeightField::fromDescription(description, "bench");
    benchmark::DoNotOptimize(terrain.mesh());
  }
}
BENCHMARK(BM_TerrainMesh)->Arg(129)->Arg(257)->Unit(benchmark::kMillisecond);

}  // namespace
