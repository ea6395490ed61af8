#include "app/Benchmark.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <glm/gtc/constants.hpp>
#include <thread>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/scene/Instantiate.h"
#include "game/level/LevelManager.h"

namespace app {
namespace {

// Adds up the whole subtree recursively. A mesh shared by several renderers counts once for each
// of them, and inactive objects count too.
long long trianglesUnder(engine::SceneObject& root) {
  long long n = 0;
  for (engine::Component* c : root.components()) {
    if (auto* r = dynamic_cast<engine::MeshRenderer*>(c); r && r->mesh) n += static_cast<long long>(r->mesh->triangleCount());
    if (auto* t = dynamic_cast<engine::Terrain*>(c); t && t->heightField) n += static_cast<long long>(t->mesh()->triangleCount());
  }
  for (engine::SceneObject* child : root.children()) n += trianglesUnder(*child);
  return n;
}

std::string cpuModel() {
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);)
    if (line.starts_with("model name")) {
      const std::size_t colon = line.find(':');
      return colon == std::string::npos ? line : line.substr(line.find_first_not_of(' ', colon + 1));
    }
  return "unknown";
}

// A CSV field: quoted, its quotes doubled.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

bool appendBenchmarkResult(const std::filesystem::path& folder, const BenchmarkResult& result) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / "benchmark.csv";
  const bool fresh = !std::filesystem::exists(file, error);
  std::ofstream out(file, std::ios::app);
  if (!out) {
    engine::log::warn("benchmark: cannot write ", file.string());
    return false;
  }
  if (fresh) out << "date,cpu,cores,gl,quality,threads,p50_ms,p95_ms,p99_ms,draw_ratio,frame_ratio\n";
  char date[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  const char* threads = std::getenv("LP_NUM_THREADS");
  out << date << ',' << quoted(cpuModel()) << ',' << std::thread::hardware_concurrency() << ','
      << quoted(result.glVersion) << ',' << result.quality << ',' << (threads ? threads : "") << ',' << result.p50
      << ',' << result.p95 << ',' << result.p99 << ',' << result.drawRatio << ',' << result.frameRatio << '\n';
  engine::log::info("benchmark: result added to ", file.string());
  return bool(out);
}

int heaviestLevel(engine::Runtime& runtime) {
  game::LevelManager* manager = runtime.findObjectOfType<game::LevelManager>();
  if (!manager) return 0;
  int best = 0;
  // An empty slot also scores -1, so it can't win, while a level of 0 triangles can. The strict
  // comparison below keeps the earlier of two equal levels.
  long long most = -1;
  for (std::size_t i = 0; i < manager->level.size(); ++i) {
    engine::SceneObject* level = manager->level[i].get();
    const long long n = level ? trianglesUnder(*level) : -1;
    if (n > most) {
      most = n;
      best = int(i) + 1;
    }
  }
  engine::log::info("benchmark: level ", best, " is the heaviest with ", most, " triangles");
  return best;
}

BenchmarkFlight::BenchmarkFlight(engine::Runtime& runtime) {
  game::LevelManager* manager = runtime.findObjectOfType<game::LevelManager>();
  const int index = manager ? manager->levelIndex : -1;
  engine::SceneObject* level =
      index >= 0 && std::size_t(index) < manager->level.size() ? manager->level[std::size_t(index)].get() : nullptr;
  engine::SceneObject* start = level ? level->findChild("Start") : nullptr;
  engine::SceneObject* destination = level ? level->findChild("Destination") : nullptr;
  if (!start || !destination) {
    engine::log::warn("benchmark: no level with a start and a destination; flying the default path");
    // path_ keeps the two points of its initialiser, so fly has a segment to follow in this case
    // too.
    return;
  }
  // The parking place sits under the destination object, which may itself stand at the origin.
  const engine::SceneObject& goal = destination->childCount() ? *destination->children().front() : *destination;
  std::vector<engine::vec3> road{start->position()};
  if (engine::SceneObject* route = level->findChild("Route"))
    for (engine::SceneObject* waypoint : route->children()) road.push_back(waypoint->position());
  road.push_back(goal.position());
  const engine::vec3 lift(0.f, 9.f, 0.f);
  // The flight begins 25 m behind the start, which is itself no point of the path: from (0, 0, 0)
  // towards (0, 0, 100) the first point is (0, 9, -25).
  path_ = {road[0] - glm::normalize(road[1] - road[0]) * 25.f + lift};
  for (std::size_t i = 1; i < road.size(); ++i) path_.push_back(road[i] + lift);
}

void BenchmarkFlight::fly(float t) const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  float length = 0.f;
  for (std::size_t i = 1; i < path_.size(); ++i) length += glm::distance(path_[i - 1], path_[i]);
  float left = std::clamp(t, 0.f, 1.f) * length;
  std::size_t i = 1;
  // Stops at the last segment at the latest, so path_[i] stays in range. With segments of 100 m
  // and 50 m, t = 0.8 gives 120 m: one segment is used up and 20 m remain on the second.
  for (; i + 1 < path_.size() && left > glm::distance(path_[i - 1], path_[i]); ++i) left -= glm::distance(path_[i - 1], path_[i]);
  const engine::vec3 a = path_[i - 1], b = path_[i], along = b - a;
  const float heading = glm::degrees(std::atan2(along.x, along.z));
  engine::SceneObject& o = camera->gameObject();
  o.setPosition(glm::mix(a, b, std::min(1.f, left / std::max(1e-3f, glm::length(along)))));
  // Two full swings of 35 degrees over the flight; at t = 0.125 the view is turned furthest to one
  // side.
  o.setEulerAngles(engine::vec3(12.f, heading + 35.f * std::sin(t * glm::two_pi<float>() * 2.f), 0.f));
}

void BenchmarkFlight::setOffBlast(float t, bool calm) {
  if (blasted_ || t < kBlastAt) return;
  blasted_ = true;
  if (calm) return;
  // On the ground beside the road ahead, as a mine on the verge: the camera passes it 20 m off
  // a few seconds later, swinging towards it and away.
  const std::size_t mid = std::max<std::size_t>(1, path_.size() / 2);
  const engine::vec3 from = path_[mid - 1], to = path_[std::min(mid, path_.size() - 1)];
  const engine::vec3 along = glm::normalize(to - from + engine::vec3(0.f, 0.f, 1e-3f));
  engine::vec3 at = glm::mix(from, to, 0.45f) + glm::normalize(engine::vec3(-along.z, 0.f, along.x)) * 20.f;
  if (engine::PhysicsWorld* world = engine::context().physics())
    if (const auto ground = world->raycast(at + engine::vec3(0.f, 50.f, 0.f), -engine::kUp, 200.f))
      at = ground->point;
  try {
    engine::instantiate(*engine::Assets::load<engine::Template>("templates/explosion.json"), at, engine::quat(1.f, 0.f, 0.f, 0.f));
  } catch (const std::exception& e) {
    engine::log::warn("benchmark: no explosion: ", e.what());
  }
}

}  // namespace app
