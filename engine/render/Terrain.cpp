/*
 * Turns a height field into drawable ground on demand, first as one mesh with colours baked into
 * its vertices, then as square chunks copied from it. Both results are cached against the height
 * field's address, and chunks() goes through mesh() so that a new field drops both. Colours or
 * heights changed while the same field stays set do not trigger a rebuild.
 */
#include "engine/render/Terrain.h"

#include <algorithm>

namespace engine {

const std::shared_ptr<Mesh>& Terrain::mesh() {
  if (builtFrom_ != heightField.get()) {
    builtFrom_ = heightField.get();
    chunks_.clear();
    mesh_ = heightField ? heightField->toMesh() : nullptr;
    if (mesh_) {
      const float lo = heightField->minHeight(), hi = heightField->maxHeight();
      mesh_->colors.resize(mesh_->positions.size());
      for (std::size_t i = 0; i < mesh_->positions.size(); ++i) {
        const float up = i < mesh_->normals.size() ? mesh_->normals[i].y : 1.f;
        // A level field has no height range, so it takes 0 here instead of dividing by zero.
        const float h = hi > lo ? (mesh_->positions[i].y - lo) / (hi - lo) : 0.f;
        const float worn = i < heightField->worn.size() ? heightField->worn[i] : 0.f;
        // Grass, worn to dirt on the roads and flat places, rock on the steep sides.
        vec3 c = glm::mix(grassColor, dirtColor, worn);
        // Rock starts where the normal's y drops below 0.86 (about 31 degrees of slope) and covers
        // fully near 0.69 (about 46 degrees); 0.78 gives 0.48.
        c = glm::mix(c, rockColor, std::clamp((0.86f - up) * 6.f, 0.f, 1.f));
        mesh_->colors[i] = vec4(c * (0.92f + 0.16f * h), 1.f);
      }
    }
  }
  return mesh_;
}

const std::vector<std::shared_ptr<Mesh>>& Terrain::chunks() {
  const std::shared_ptr<Mesh>& whole = mesh();
  if (!chunks_.empty() || !whole) return chunks_;
  const int n = heightField->resolution, cells = n - 1;
  for (int z0 = 0; z0 < cells; z0 += kChunkCells)
    for (int x0 = 0; x0 < cells; x0 += kChunkCells) {
      auto chunk = std::make_shared<Mesh>();
      // x1 and z1 are the last vertices, inclusive, so neighbouring chunks both hold their shared
      // border. With resolution 40 there are 39 cells, and the last chunk spans vertices 32 to 39.
      const int x1 = std::min(x0 + kChunkCells, cells), z1 = std::min(z0 + kChunkCells, cells);
      const int w = x1 - x0 + 1;
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          const std::size_t i = std::size_t(z) * std::size_t(n) + std::size_t(x);
          chunk->positions.push_back(whole->positions[i]);
          chunk->normals.push_back(whole->normals[i]);
          chunk->uvs.push_back(whole->uvs[i]);
          chunk->colors.push_back(whole->colors[i]);
        }
      // The same two triangles per cell, in the same turn, as the whole mesh; listed part by part.
      for (int pz = 0; pz < z1 - z0; pz += kPartCells)
        for (int px = 0; px < x1 - x0; px += kPartCells) {
          Mesh::Part part;
          part.firstIndex = std::uint32_t(chunk->indices.size());
          vec3 lo(1e30f), hi(-1e30f);
          for (int z = pz; z < std::min(pz + kPartCells, z1 - z0); ++z)
            for (int x = px; x < std::min(px + kPartCells, x1 - x0); ++x) {
              // Indices count within the chunk, whose rows are w long: at w = 17, cell (1, 0) has
              // corners 1, 2, 18 and 19.
              const auto a = std::uint32_t(z * w + x), b = a + 1, c = a + std::uint32_t(w), d = c + 1;
              for (std::uint32_t k : {a, c, d, a, d, b}) {
                chunk->indices.push_back(k);
                lo = glm::min(lo, chunk->positions[k]);
                hi = glm::max(hi, chunk->positions[k]);
              }
            }
          part.indexCount = std::uint32_t(chunk->indices.size()) - part.firstIndex;
          part.center = (lo + hi) * 0.5f;
          // Half the box's diagonal, so the sphere encloses every vertex of the part.
          part.radius = glm::length(hi - part.center);
          chunk->parts.push_back(part);
        }
      chunks_.push_back(std::move(chunk));
    }
  return chunks_;
}

void Terrain::reflect(TypeBuilder<Terrain>& t) {
  t.field("heightField", &Terrain::heightField).field("material", &Terrain::material);
  t.field("grassColor", &Terrain::grassColor).field("dirtColor", &Terrain::dirtColor).field("rockColor", &Terrain::rockColor);
  t.field("castShadows", &Terrain::castShadows);
}

}  // namespace engine
