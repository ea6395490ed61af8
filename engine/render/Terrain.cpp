#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

float hash(int x, int z, std::uint32_t seed) {
  std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(z) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return float(h & 0xffffffu) / float(0xffffff);
}

// Smooth value noise, 0..1, one lattice cell a unit; two octaves.
float patches(vec2 p, std::uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < 2; ++o) {
    const vec2 c = glm::floor(p), f = p - c, s = f * f * (3.f - 2.f * f);
    const int x = int(c.x), z = int(c.y);
    const float a = hash(x, z, seed), b = hash(x + 1, z, seed), d = hash(x, z + 1, seed), e = hash(x + 1, z + 1, seed);
    sum += amp * glm::mix(glm::mix(a, b, s.x), glm::mix(d, e, s.x), s.y);
    norm += amp;
    amp *= 0.5f;
    p = p * 2.03f + vec2(5.2f, 1.3f);
    seed += 1;
  }
  return sum / norm;
}

float band(float x, float lo, float hi) { return std::clamp((x - lo) / (hi - lo), 0.f, 1.f); }

}  // namespace

vec3 Terrain::groundColor(vec3 at, float up, float height, float worn, float fromRoad) const {
  const vec2 p(at.x, at.z);
  const float size = std::max(patchSize, 1.f);
  // Wild ground: dry grass in broad patches (more of it on high ground), bare dirt in small ones.
  // The noise keeps mostly to 0.25..0.75: a share of the ground maps to a threshold in there.
  const auto share = [](float n, float part) { return part > 0.f ? band(n, 0.72f - 0.44f * part, 0.8f - 0.44f * part) : 0.f; };
  const float dry = share(patches(p / size, 11) + 0.2f * (height - 0.5f), dryShare);
  vec3 c = glm::mix(grassColor, dryGrassColor, dry);
  c = glm::mix(c, dirtColor, 0.85f * share(patches(p / (size * 0.3f), 23), dirtShare));
  // Gravel where it steepens, rock on the steep sides.
  c = glm::mix(c, gravelColor, 0.8f * band(0.9f - up, 0.f, 0.06f));
  c = glm::mix(c, rockColor, band(0.82f - up, 0.f, 0.14f));
  // The road: dirt, its edges lighter where traffic wore the grass away, its wheel tracks darker.
  const float track = 1.f - band(std::abs(fromRoad - rutOffset), 0.f, std::max(rutWidth, 0.01f));
  const vec3 road = glm::mix(dirtColor, rutColor, track * band(worn, 0.9f, 1.f));
  c = glm::mix(c, road, worn);
  c = glm::mix(c, edgeColor, 0.7f * band(worn, 0.f, 0.4f) * band(1.f - worn, 0.f, 0.4f));
  const float grain = 1.f + speckle * (hash(int(std::floor(at.x * 3.f)), int(std::floor(at.z * 3.f)), 7) - 0.5f);
  return c * (0.92f + 0.16f * height) * grain;
}

const std::shared_ptr<Mesh>& Terrain::mesh() {
  if (builtFrom_ != heightField.get()) {
    builtFrom_ = heightField.get();
    chunks_.clear();
    farChunks_.clear();
    mesh_ = heightField ? heightField->toMesh() : nullptr;
    if (mesh_) {
      const float lo = heightField->minHeight(), hi = heightField->maxHeight();
      const auto& worn = heightField->worn;
      const auto& fromRoad = heightField->roadDistance;
      mesh_->colors.resize(mesh_->positions.size());
      for (std::size_t i = 0; i < mesh_->positions.size(); ++i) {
        const vec3 at = mesh_->positions[i];
        const float up = i < mesh_->normals.size() ? mesh_->normals[i].y : 1.f;
        const float h = hi > lo ? (at.y - lo) / (hi - lo) : 0.f;
        mesh_->colors[i] = vec4(groundColor(at, up, h, i < worn.size() ? worn[i] : 0.f,
                                            i < fromRoad.size() ? fromRoad[i] : 1e30f), 1.f);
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

const std::vector<std::shared_ptr<Mesh>>& Terrain::farChunks() {
  const std::shared_ptr<Mesh>& whole = mesh();
  if (!farChunks_.empty() || !whole) return farChunks_;
  const int n = heightField->resolution, cells = n - 1;
  // Which side of a triangle faces up, as the whole mesh turns them: the skirt faces out likewise.
  const vec3 up0 = whole->positions[std::size_t(n)] - whole->positions[0], up1 = whole->positions[std::size_t(n) + 1] - whole->positions[0];
  const float turn = glm::cross(up0, up1).y >= 0.f ? 1.f : -1.f;
  for (int z0 = 0; z0 < cells; z0 += kChunkCells)
    for (int x0 = 0; x0 < cells; x0 += kChunkCells) {
      const int x1 = std::min(x0 + kChunkCells, cells), z1 = std::min(z0 + kChunkCells, cells);
      // Every kFarStep-th row and column, and the chunk's last wherever it falls: the edges meet.
      std::vector<int> xs, zs;
      for (int x = x0; x < x1; x += kFarStep) xs.push_back(x);
      for (int z = z0; z < z1; z += kFarStep) zs.push_back(z);
      xs.push_back(x1);
      zs.push_back(z1);
      auto chunk = std::make_shared<Mesh>();
      const auto vertex = [&](int x, int z, float drop) {
        const std::size_t i = std::size_t(z) * std::size_t(n) + std::size_t(x);
        chunk->positions.push_back(whole->positions[i] - vec3(0.f, drop, 0.f));
        chunk->normals.push_back(whole->normals[i]);
        chunk->uvs.push_back(whole->uvs[i]);
        chunk->colors.push_back(whole->colors[i]);
        return std::uint32_t(chunk->positions.size() - 1);
      };
      for (int z : zs)
        for (int x : xs) vertex(x, z, 0.f);
      const auto w = std::uint32_t(xs.size());
      for (std::uint32_t r = 0; r + 1 < zs.size(); ++r)
        for (std::uint32_t c = 0; c + 1 < w; ++c) {
          const std::uint32_t a = r * w + c, b = a + 1, cc = a + w, d = cc + 1;
          for (std::uint32_t k : {a, cc, d, a, d, b}) chunk->indices.push_back(k);
        }
      // A triangle of the skirt, turned to face `out` of the chunk.
      const auto facing = [&](std::uint32_t p, std::uint32_t q, std::uint32_t s, vec3 out) {
        const vec3 a = chunk->positions[p];
        if (turn * glm::dot(glm::cross(chunk->positions[q] - a, chunk->positions[s] - a), out) < 0.f) std::swap(q, s);
        for (std::uint32_t k : {p, q, s}) chunk->indices.push_back(k);
      };
      const auto hem = [&](const std::vector<int>& along, bool alongX, int at, vec3 out) {
        for (std::size_t k = 0; k + 1 < along.size(); ++k) {
          const auto point = [&](int v, float drop) { return alongX ? vertex(v, at, drop) : vertex(at, v, drop); };
          const std::uint32_t a = point(along[k], 0.f), b = point(along[k + 1], 0.f);
          const std::uint32_t a2 = point(along[k], kSkirtDepth), b2 = point(along[k + 1], kSkirtDepth);
          facing(a, b, b2, out);
          facing(a, b2, a2, out);
        }
      };
      hem(xs, true, z0, {0.f, 0.f, -1.f});
      hem(xs, true, z1, {0.f, 0.f, 1.f});
      hem(zs, false, x0, {-1.f, 0.f, 0.f});
      hem(zs, false, x1, {1.f, 0.f, 0.f});
      farChunks_.push_back(std::move(chunk));
    }
  return farChunks_;
}

void Terrain::reflect(TypeBuilder<Terrain>& t) {
  SR_FIELD(t, heightField); SR_FIELD(t, material);
  SR_FIELD(t, grassColor); SR_FIELD(t, dirtColor); SR_FIELD(t, rockColor);
  SR_FIELD(t, dryGrassColor); SR_FIELD(t, gravelColor);
  SR_FIELD(t, rutColor); SR_FIELD(t, edgeColor);
  SR_FIELD(t, patchSize); SR_FIELD(t, dryShare); SR_FIELD(t, dirtShare);
  SR_FIELD(t, rutOffset); SR_FIELD(t, rutWidth); SR_FIELD(t, speckle);
  SR_FIELD(t, castShadows);
}

}  // namespace engine
