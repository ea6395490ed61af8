#pragma once
// How a navmesh is baked: the agent it is made for and the voxel grid it is made on. A cell of
// 0.4 m in tiles of 64 cells (25.6 m) bakes a 400 m terrain in parallel tiles quickly enough
// for a level start; see bench/nav.
#include <cstdint>

namespace engine {

struct NavBakeSettings {
  // The agent every walkable surface must fit: trucks' size animals and small vehicles.
  float agentRadius = 0.6f;
  float agentHeight = 2.f;
  float agentMaxClimb = 0.5f;
  float agentMaxSlope = 40.f;  // degrees

  // The voxel grid.
  float cellSize = 0.4f;
  float cellHeight = 0.1f;  // the navmesh lies within half of this of the ground
  int tileSize = 64;  // cells along one side of a tile

  // Regions and polygon outlines.
  float minRegionSize = 8.f;     // cells: smaller islands are dropped
  float mergeRegionSize = 20.f;  // cells: smaller regions merge into their neighbours
  float maxEdgeLength = 12.f;    // metres
  float maxEdgeError = 1.3f;     // cells
  float detailSampleDistance = 6.f;  // cells
  float detailMaxError = 1.f;        // cell heights
  bool monotoneRegions = false;  // faster than watershed regions, but long thin polygons

  int threads = 0;  // worker threads of one bake; 0: as many as the machine has, up to 8

  // Every field that changes the result (not `threads`), folded into a cache key.
  std::uint64_t hash(std::uint64_t seed) const;
};

}  // namespace engine
