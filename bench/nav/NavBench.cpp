// Navigation costs: baking a level's navmesh (a 400 × 400 m terrain with relief and a few
// buildings), finding it in the cache on a second start, and the crowd's update per frame.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/Navigation.h"

namespace {

constexpr const char* kTerrain =
    R"({"resolution": 129, "size": [400, 400], "amplitude": 12, "frequency": 0.012, "octaves": 4, "seed": 3,
        "flats": [{"center": [200, 200], "radius": 30, "falloff": 20, "height": 2}]})";

engine::NavGeometry level() {
  engine::NavGeometry g;
  const auto field = engine::HeightField::fromDescription(kTerrain, "bench/terrain");
  g.addWalkable(*field->toMesh());
  for (int i = 0; i < 12; ++i) {  // sheds and containers round the flat
    const engine::vec3 at(170.f + float(i % 4) * 20.f, field->heightAt(170.f + float(i % 4) * 20.f, 175.f + float(i / 4) * 25.f) + 2.f,
                          175.f + float(i / 4) * 25.f);
    g.addObstacle(*engine::Mesh::box(), glm::translate(glm::mat4(1.f), at) * glm::scale(glm::mat4(1.f), engine::vec3(6, 4, 3)));
  }
  return g;
}

void BM_BakeTerrain400(benchmark::State& state) {
  const engine::NavGeometry geometry = level();
  engine::NavBakeSettings settings;
  settings.threads = int(state.range(0));
  settings.monotoneRegions = state.range(1) != 0;
  int polygons = 0;
  for (auto _ : state) {
    const auto result = engine::bakeNavMesh(geometry, settings);
    if (!result.mesh) state.SkipWithError(result.error.c_str());
    else polygons = result.mesh->polygonCount();
  }
  state.counters["polygons"] = polygons;
  state.SetLabel(std::to_string(settings.threads) + " thread(s), " + (settings.monotoneRegions ? "monotone" : "watershed"));
}
BENCHMARK(BM_BakeTerrain400)->Args({1, 0})->Args({4, 0})->Args({8, 0})->Args({8, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// A second start of the same level: the geometry's key, then the cache.
void BM_CachedTerrain400(benchmark::State& state) {
  const engine::NavGeometry geometry = level();
  const engine::NavBakeSettings settings;
  engine::navcache::store(geometry.hash(settings), engine::bakeNavMesh(geometry, settings).mesh);
  for (auto _ : state) benchmark::DoNotOptimize(engine::navcache::find(geometry.hash(settings)));
}
BENCHMARK(BM_CachedTerrain400)->Unit(benchmark::kMillisecond);

// Frames of a scene with N agents criss-crossing the terrain; N = 0 is the same frame without them.
void BM_CrowdFrame(benchmark::State& state) {
  engine::log::setQuietBelow(engine::log::Level::Warning);
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::Navigation& nav = ctx.make<engine::Navigation>();
  nav.setAutoBake(false);
  nav.bakeAsync(level());
  nav.waitUntilReady();
  const auto field = engine::HeightField::fromDescription(kTerrain, "bench/terrain");
  std::vector<engine::NavAgent*> agents;
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject& o = rt.createObject("agent" + std::to_string(i));
    const float x = 120.f + float(i) * 5.f;
    o.setPosition(engine::vec3(x, field->heightAt(x, 100.f), 100.f));
    agents.push_back(&o.addComponent<engine::NavAgent>());
  }
  rt.frame(1.f / 60);
  int legs = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < agents.size(); ++i)
      if (!agents[i]->hasPath() || agents[i]->remainingDistance() < 1.f) {
        const float side = (legs++ + int(i)) % 2 ? 300.f : 100.f;
        const float x = 100.f + float(i) * 6.f;
        agents[i]->SetDestination(engine::vec3(x, field->heightAt(x, side), side));
      }
    rt.frame(1.f / 60);
  }
  int placed = 0;
  for (const engine::NavAgent* a : agents) placed += a->isOnNavMesh();
  if (placed != int(agents.size())) state.SkipWithError("an agent is off the navmesh");
  state.counters["legs"] = legs;
  state.SetLabel(std::to_string(state.range(0)) + " agents");
}
BENCHMARK(BM_CrowdFrame)->Arg(0)->Arg(6)->Arg(30)->Unit(benchmark::kMicrosecond);

// One fixed step (0.02 s) of a level's crowd: eight route vehicles driving lanes up and down and
// six animals wandering near them. Target: under 50 us a step.
void BM_RouteAndHerdStep(benchmark::State& state) {
  engine::log::setQuietBelow(engine::log::Level::Warning);
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
  engine::Navigation& nav = ctx.make<engine::Navigation>();
  nav.setAutoBake(false);
  nav.bakeAsync(level());
  nav.waitUntilReady();
  const auto field = engine::HeightField::fromDescription(kTerrain, "bench/terrain");
  struct Walker {
    engine::NavAgent* agent;
    float x, from, to;
  };
  std::vector<Walker> walkers;
  const auto add = [&](float x, float z, float from, float to, float speed, float radius) {
    engine::SceneObject& o = rt.createObject("walker");
    o.setPosition(engine::vec3(x, field->heightAt(x, z), z));
    auto& a = o.addComponent<engine::NavAgent>();
    a.speed = speed;
    a.radius = radius;
    walkers.push_back({&a, x, from, to});
  };
  for (int i = 0; i < 8; ++i)  // two lanes of four vehicles, nose to tail
    add(140.f + float(i % 2) * 12.f, 110.f + float(i / 2) * 9.f, 100.f, 300.f, i % 2 ? 7.f : 6.f, i % 4 ? 1.2f : 1.5f);
  for (int i = 0; i < 6; ++i)  // the herd across the lanes
    add(130.f + float(i) * 4.f, 160.f + float(i % 3) * 3.f, 150.f, 190.f, 2.f, 0.6f);
  rt.frame(engine::Time::fixedDeltaTime);
  int legs = 0, step = 0;
  for (auto _ : state) {
    for (Walker& w : walkers)  // twice a second, as often as the game's pieces look
      if (step % 25 == 0 && (!w.agent->hasPath() || w.agent->remainingDistance() < 5.f)) {
        std::swap(w.from, w.to);
        w.agent->SetDestination(engine::vec3(w.x, field->heightAt(w.x, w.to), w.to));
        ++legs;
      }
    ++step;
    rt.frame(engine::Time::fixedDeltaTime);
  }
  int placed = 0;
  for (const Walker& w : walkers) placed += w.agent->isOnNavMesh();
  if (placed != int(walkers.size())) state.SkipWithError("an agent is off the navmesh");
  state.counters["legs"] = legs;
  state.SetLabel("8 route vehicles + 6 animals, one 0.02 s step");
}
BENCHMARK(BM_RouteAndHerdStep)->Unit(benchmark::kMicrosecond);

}  // namespace
