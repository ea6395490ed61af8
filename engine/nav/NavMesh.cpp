#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr char kMagic[8] = {'S', 'R', 'N', 'A', 'V', '0', '0', '1'};

template <class T> void put(std::ofstream& out, const T& v) { out.write(reinterpret_cast<const char*>(&v), sizeof v); }
template <class T> bool take(std::ifstream& in, T& v) {
  return bool(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

}  // namespace

NavMesh::~NavMesh() { dtFreeNavMesh(mesh_); }

std::shared_ptr<NavMesh> NavMesh::assemble(const Layout& layout, std::vector<Tile> tiles, std::string* error) {
  std::shared_ptr<NavMesh> nav(new NavMesh());
  nav->layout_ = layout;
  nav->mesh_ = dtAllocNavMesh();
  dtNavMeshParams params{};
  std::memcpy(params.orig, &layout.origin.x, sizeof params.orig);
  params.tileWidth = layout.tileWidth;
  params.tileHeight = layout.tileDepth;
  params.maxTiles = layout.maxTiles;
  params.maxPolys = layout.maxPolysPerTile;
  if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(&params))) {
    *error = "Detour refused the navmesh layout";
    return nullptr;
  }
  for (Tile& tile : tiles) {
    if (tile.data.empty()) continue;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data.data());
    if (tile.data.size() < sizeof(dtMeshHeader) || header->polyCount > layout.maxPolysPerTile) {
      *error = "a navmesh tile holds more polygons than its references can name";  // bigger cells or smaller tiles
      return nullptr;
    }
    // Detour frees what it owns with dtFree: hand it a copy made with dtAlloc.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.data.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data.data(), tile.data.size());
    if (dtStatusFailed(nav->mesh_->addTile(data, int(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      *error = "Detour refused a navmesh tile";
      return nullptr;
    }
    ++nav->tileCount_;
  }
  nav->buildDebugTriangles();
  return nav;
}

void NavMesh::buildDebugTriangles() {
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      ++polygonCount_;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int t = 0; t < detail.triCount; ++t) {
        const unsigned char* tri = &tile->detailTris[(detail.triBase + t) * 4];
        vec3 corner[3];
        for (int k = 0; k < 3; ++k) {
          const float* v = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3]
                                                   : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          corner[k] = vec3(v[0], v[1], v[2]);
        }
        if (glm::cross(corner[1] - corner[0], corner[2] - corner[0]).y < 0.f) std::swap(corner[1], corner[2]);
        const auto base = std::uint32_t(debug_.positions.size());
        for (const vec3& c : corner) {
          debug_.positions.push_back(c);
          debug_.normals.push_back(kUp);
        }
        debug_.indices.insert(debug_.indices.end(), {base, base + 1, base + 2});
      }
    }
  }
}

bool NavMesh::save(const std::filesystem::path& file) const {
  std::filesystem::path temporary = file;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(kMagic, sizeof kMagic);
    put(out, layout_);
    put(out, std::int32_t(tileCount_));
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
      const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
      if (!tile || !tile->header) continue;
      put(out, std::int32_t(tile->dataSize));
      out.write(reinterpret_cast<const char*>(tile->data), tile->dataSize);
    }
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);  // a reader sees the whole file or none
  return !ec;
}

std::shared_ptr<NavMesh> NavMesh::load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot open " + file.string();
    return nullptr;
  }
  char magic[sizeof kMagic];
  Layout layout;
  std::int32_t count = 0;
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !take(in, layout) ||
      !take(in, count) || count < 0 || count > layout.maxTiles) {
    *error = file.string() + " is not a navmesh file of this version";
    return nullptr;
  }
  std::vector<Tile> tiles(static_cast<std::size_t>(count));
  for (Tile& tile : tiles) {
    std::int32_t size = 0;
    if (!take(in, size) || size <= 0 || size > (64 << 20)) {
      *error = file.string() + " is cut short";
      return nullptr;
    }
    tile.data.resize(std::size_t(size));
    if (!in.read(reinterpret_cast<char*>(tile.data.data()), size)) {
      *error = file.string() + " is cut short";
      return nullptr;
    }
  }
  return assemble(layout, std::move(tiles), error);
}

}  // namespace engine
