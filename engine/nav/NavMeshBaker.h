#pragma once
// Bakes a navmesh from world-space geometry with Recast, tile by tile on a few threads. Pure:
// it touches no scene, so it runs on a worker thread while the game goes on.
#include <memory>
#include <string>

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace engine {

struct NavBakeResult {
  std::shared_ptr<NavMesh> mesh;  // null on failure
  std::string error;
  std::string warning;  // something the host should hear of, though a mesh came out
  double milliseconds = 0;
  std::string loadedFrom;  // the shipped file it came from instead of a bake
};

NavBakeResult bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace engine
