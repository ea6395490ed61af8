/*
 * Collects walkable and obstacle triangles and folds them, together with the bake settings, into
 * one 64-bit key. The key is a single chain of format version, settings, walkable mesh, obstacle
 * count and then each obstacle, so the order in which meshes were added matters too.
 */
#include "engine/nav/NavGeometry.h"

#include <cstring>

#include "engine/nav/NavBakeSettings.h"

namespace engine {

namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull, kFnvPrime = 1099511628211ull;
constexpr std::uint64_t kFormatVersion = 1;  // bump when the baker changes its output

std::uint64_t mix(std::uint64_t h, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * kFnvPrime;
  return h;
}

template <class T> std::uint64_t mix(std::uint64_t h, const T& value) { return mix(h, &value, sizeof value); }

std::uint64_t mixMesh(std::uint64_t h, const Mesh& mesh) {
  // Lengths go in before the data, so a value moving from the end of one array to the start of the
  // next changes what is hashed.
  h = mix(h, mesh.positions.size());
  h = mix(h, mesh.positions.data(), mesh.positions.size() * sizeof(vec3));
  h = mix(h, mesh.indices.size());
  return mix(h, mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
}

}  // namespace

std::uint64_t NavBakeSettings::hash(std::uint64_t h) const {
  // Floats are hashed by their bits, so 0 and -0 count as different settings.
  for (float v : {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight, minRegionSize,
                  mergeRegionSize, maxEdgeLength, maxEdgeError, detailSampleDistance, detailMaxError})
    h = mix(h, v);
  h = mix(h, monotoneRegions);
  return mix(h, tileSize);
}

void NavGeometry::addWalkable(const Mesh& mesh, const glm::mat4& transform) { walkable.append(mesh, transform); }

void NavGeometry::addObstacle(const Mesh& mesh, const glm::mat4& transform) {
  // Each call gets its own mesh, because outlines are carved per obstacle; walkable meshes are
  // merged into one.
  Mesh& out = obstacles.emplace_back();
  out.append(mesh, transform);
}

std::uint64_t NavGeometry::hash(const NavBakeSettings& settings) const {
  std::uint64_t h = mix(kFnvOffset, kFormatVersion);
  h = settings.hash(h);
  h = mixMesh(h, walkable);
  h = mix(h, obstacles.size());
  for (const Mesh& o : obstacles) h = mixMesh(h, o);
  return h;
}

}  // namespace engine
