#include "app/ShippedNavMesh.h"

#include <ostream>
#include <random>
#include <string>

#include "app/GameHost.h"
#include "engine/core/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"
#include "game/foundations/SaveState.h"
#include "game/level/LevelTable.h"
#include "game/level/SceneLoading.h"

namespace app {

namespace {

constexpr int kLevelScene = 1;

}  // namespace

std::filesystem::path shippedNavMeshFile(const std::filesystem::path& content, int level) {
  return content / "navmesh" / ("level" + std::to_string(level) + ".nav");
}

std::filesystem::path shippedNavMeshFile(const engine::Runtime& rt) {
  for (const engine::SceneObject* root : rt.roots()) {
    const std::string& name = root->name();
    if (!name.starts_with("Level") || !root->activeSelf()) continue;
    for (int n = 1; n <= game::kLevelCount; ++n)
      if (name == "Level" + std::to_string(n)) return shippedNavMeshFile(engine::Assets::root(), n);
  }
  return {};
}

engine::Problems bakeShippedNavMeshes(const LaunchOptions& options, bool check, std::ostream& out) {
  engine::Problems problems;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("supplyrun-navbake-" + std::to_string(std::random_device{}()));
  {
    LaunchOptions o = options;
    o.headless = true;
    o.dataDir = data;
    o.seed = 1;
    GameHost host(o);
    host.setWaitForLoads(true);
    engine::Navigation& nav = *engine::context().navigation();
    if (!check) nav.setShippedFile({});  // a fresh bake, whatever lies there now
    for (int n = 1; n <= game::kLevelCount; ++n) {
      const std::filesystem::path file = shippedNavMeshFile(engine::Assets::root(), n);
      const std::string name = "content/navmesh/" + file.filename().string();
      game::save::setLevel(n);
      const auto load = host.loadScene(kLevelScene);
      for (int guard = 0; !load->isDone() && guard < 600; ++guard) host.frame(0.02f);
      host.frame(0.02f);  // the navigation takes the level's geometry at the end of its first frame, as in a play
      if (!load->isDone() || load->failed() || !nav.geometryKey()) {
        problems.add("Level" + std::to_string(n), "the level does not start, so its navmesh cannot be baked");
        continue;
      }
      if (check) {
        std::string error;
        engine::NavFileFault fault = engine::NavFileFault::None;
        if (!engine::NavMesh::load(file, nav.geometryKey(), &error, &fault))
          problems.add(name, std::string(engine::faultName(fault)) + ": " + error +
                                 "; rerun tools/levelgen/levelgen.py with the game built");
        else
          out << name << ": matches the level\n";
        continue;
      }
      if (!nav.waitUntilReady()) {
        problems.add(name, "the navmesh does not bake: " + nav.lastError());
        continue;
      }
      std::error_code ec;
      std::filesystem::create_directories(file.parent_path(), ec);
      if (!nav.navMesh()->save(file, nav.geometryKey())) {
        problems.add(name, "cannot be written");
        continue;
      }
      out << name << ": " << nav.navMesh()->polygonCount() << " polygons in " << nav.navMesh()->tileCount()
          << " tiles\n";
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return problems;
}

}  // namespace app
