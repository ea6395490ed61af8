#pragma once
// A baked navmesh: Detour's tiled polygon mesh, shared read-only by every scene that uses the
// same geometry (the bake cache hands out the same one), and its polygons as triangles.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mesh.h"

class dtNavMesh;

namespace engine {

// Why a navmesh file was refused, in a word for the log: "stale", "corrupt", "wrong version".
enum class NavFileFault { None, Missing, WrongVersion, Stale, Corrupt };
const char* faultName(NavFileFault fault);

class NavMesh {
 public:
  // One tile as Detour's dtCreateNavMeshData made it.
  struct Tile {
    std::vector<unsigned char> data;
  };
  // The grid the tiles sit on.
  struct Layout {
    vec3 origin{0.f};
    float tileWidth = 0, tileDepth = 0;
    int maxTiles = 0, maxPolysPerTile = 0;
  };

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Null with `error` set when Detour will not take the tiles.
  static std::shared_ptr<NavMesh> assemble(const Layout& layout, std::vector<Tile> tiles, std::string* error);

  // Detour's queries are const in effect; the crowd wants a mutable pointer all the same.
  dtNavMesh* detour() const { return mesh_; }
  int tileCount() const { return tileCount_; }
  int polygonCount() const { return polygonCount_; }

  // Every walkable polygon as world-space triangles facing up, for a debug view.
  const Mesh& debugTriangles() const { return debug_; }

  // A file of the layout and the tiles under a header with the geometry's `key` and a CRC-32;
  // load checks all of it, and every count and index of each tile, before Detour sees it.
  bool save(const std::filesystem::path& file, std::uint64_t key) const;
  static std::shared_ptr<NavMesh> load(const std::filesystem::path& file, std::uint64_t key, std::string* error,
                                       NavFileFault* fault = nullptr);

 private:
  NavMesh() = default;
  void buildDebugTriangles();

  dtNavMesh* mesh_ = nullptr;
  Layout layout_;
  int tileCount_ = 0, polygonCount_ = 0;
  Mesh debug_;
};

}  // namespace engine
