#pragma once
// `supplyrun validate`'s proof of the levels, each switched on alone with its navmesh baked:
// a navmesh path from the truck's start through every checkpoint in order to the parking
// entrance; every mine passable on the road with a metre to spare; herds of at least eleven
// points on the navmesh; route agents on the navmesh with a "Base_Collider" ahead of them;
// the pieces on the ground; the playable area closed by the world's edge.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "engine/core/Reflection.h"

namespace engine {
class Navigation;
class Runtime;
class SceneObject;
}  // namespace engine

namespace app {

struct LevelReport {
  float routeMetres = 0.f;          // along the navmesh, start to parking entrance
  std::vector<std::string> checks;  // what was proven, one short phrase each
  engine::Problems problems;        // what failed, each at its object's path
};

// Checks `level`, the one level switched on, against the navmesh `nav` has baked for it.
LevelReport checkLevel(const engine::Runtime& rt, const engine::Navigation& nav, const engine::SceneObject& level);

// Plays the level scene headless and checks every level in turn, a line each on `out`.
engine::Problems checkLevels(const LaunchOptions& options, std::ostream& out);

}  // namespace app
