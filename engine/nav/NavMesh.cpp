#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/nav/NavTileCheck.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'S', 'R', 'N', 'A', 'V', '0', '0', '2'};  // the last three: the version
constexpr std::size_t kMagicName = 5;                                   // "SRNAV"

}  // namespace

const char* faultName(NavFileFault fault) {
  switch (fault) {
    case NavFileFault::None: return "good";
    case NavFileFault::Missing: return "missing";
    case NavFileFault::WrongVersion: return "wrong version";
    case NavFileFault::Stale: return "stale";
    case NavFileFault::Corrupt: return "corrupt";
  }
  return "corrupt";
}

// Also runs when assemble gives up halfway; tiles already added go with the mesh, since it owns
// their data.
NavMesh::~NavMesh() { dtFreeNavMesh(mesh_); }

std::shared_ptr<NavMesh> NavMesh::assemble(const Layout& layout, std::vector<Tile> tiles, std::string* error) {
  std::shared_ptr<NavMesh> nav(new NavMesh());
  nav->layout_ = layout;
  nav->mesh_ = dtAllocNavMesh();
  dtNavMeshParams params{};
  // Copies three floats starting at x, which relies on vec3 holding x, y and z side by side.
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
    // An empty tile is skipped and not counted, so tileCount_ matches the tiles that save will
    // find.
    if (tile.data.empty()) continue;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data.data());
    // The size test comes first: the header may be read only once the data is known to be long
    // enough to hold one.
    if (tile.data.size() < sizeof(dtMeshHeader) || header->polyCount > layout.maxPolysPerTile) {
      *error = "a navmesh tile holds more polygons than its references can name";  // bigger cells or smaller tiles
      return nullptr;
    }
    // Detour frees what it owns with dtFree: hand it a copy made with dtAlloc.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.data.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data.data(), tile.data.size());
    // DT_TILE_FREE_DATA passes ownership to the mesh only on success; after a failure the copy is
    // still ours to free.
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

// Appends to debug_ and adds to polygonCount_ without clearing them, so it must run once, after
// the last tile is in.
void NavMesh::buildDebugTriangles() {
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // getMaxTiles is the capacity, not the number in use; a free slot has no header.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      ++polygonCount_;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int t = 0; t < detail.triCount; ++t) {
        // A detail triangle takes four bytes, three corner indices and a flags byte. With triBase
        // 10 and t 2 it starts at byte 48.
        const unsigned char* tri = &tile->detailTris[(detail.triBase + t) * 4];
        vec3 corner[3];
        for (int k = 0; k < 3; ++k) {
          // Indices below vertCount name the polygon's own corners; the rest count on into the
          // detail vertices. With vertCount 5 and vertBase 20, index 7 is detail vertex 22.
          const float* v = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3]
                                                   : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          corner[k] = vec3(v[0], v[1], v[2]);
        }
        // A negative y means the winding faces down; swapping two corners turns the triangle over
        // to match the kUp normals.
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

namespace {

// The file: magic and version, the key of the geometry and settings it was baked from, the
// payload's size and CRC-32, then the payload: the layout, the tile count, each tile's size
// and bytes. Anything that does not match is baked again.
struct FileHeader {
  // The struct is written as raw bytes. The reserved field fills the last four of its 32 bytes,
  // which would otherwise be padding with no set value.
  char magic[8];
  std::uint64_t key;
  std::uint64_t payloadSize;
  std::uint32_t crc;
  std::uint32_t reserved;
};

template <class T> void append(std::string& out, const T& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// Reads the payload front to back, refusing to read past its end.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}
  template <class T> bool take(T& v) {
    // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size could. The
    // caller's value and the position stay untouched on failure.
    if (bytes_.size() - at_ < sizeof v) return false;
    std::memcpy(&v, bytes_.data() + at_, sizeof v);
    at_ += sizeof v;
    return true;
  }
  bool take(std::vector<unsigned char>& out, std::size_t size) {
    // Checked before assign, so an oversized length from the file fails without allocating
    // anything.
    if (bytes_.size() - at_ < size) return false;
    out.assign(bytes_.begin() + std::ptrdiff_t(at_), bytes_.begin() + std::ptrdiff_t(at_ + size));
    at_ += size;
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::uint32_t crcOf(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t done = 0; done < bytes.size();) {  // zlib takes at most a uInt at a time
    // Capped at 1 GiB a call: a payload of 2.5 GiB takes three calls, of 1, 1 and 0.5 GiB, each
    // continuing from the last CRC.
    const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), chunk);
    done += chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace

bool NavMesh::save(const std::filesystem::path& file, std::uint64_t key) const {
  std::string payload;
  append(payload, layout_);
  // load reads exactly this many tiles, so it must equal the number the loop below writes.
  append(payload, std::int32_t(tileCount_));
  for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
    // The cast selects the const overload of getTile, the public one.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
    if (!tile || !tile->header) continue;
    append(payload, std::int32_t(tile->dataSize));
    payload.append(reinterpret_cast<const char*>(tile->data), std::size_t(tile->dataSize));
  }
  FileHeader header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = key;
  header.payloadSize = payload.size();
  header.crc = crcOf(payload);

  std::filesystem::path temporary = file;
  // The temporary file sits in the same directory as the final one, so the rename need not cross
  // file systems.
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(payload.data(), std::streamsize(payload.size()));
    // Flushing here brings out write errors such as a full disk before the rename; the enclosing
    // scope then closes the stream.
    if (!out.flush()) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);  // a reader sees the whole file or none
  return !ec;
}

std::shared_ptr<NavMesh> NavMesh::load(const std::filesystem::path& file, std::uint64_t key, std::string* error,
                                       NavFileFault* fault) {
  NavFileFault ignored;
  NavFileFault& why = fault ? *fault : ignored;
  why = NavFileFault::Corrupt;  // unless found otherwise below
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = NavFileFault::Missing;
    *error = "cannot open " + file.string();
    return nullptr;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  FileHeader header{};
  if (bytes.size() >= sizeof header.magic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    if (std::memcmp(bytes.data(), kMagic, kMagicName) == 0) why = NavFileFault::WrongVersion;
    *error = file.string() + " is not a navmesh file of this version";
    return nullptr;
  }
  if (bytes.size() < sizeof header) {
    *error = file.string() + " is cut short";
    return nullptr;
  }
  std::memcpy(&header, bytes.data(), sizeof header);
  const std::string_view payload = std::string_view(bytes).substr(sizeof header);
  if (header.payloadSize != payload.size()) {
    *error = file.string() + " is cut short";
    return nullptr;
  }
  if (header.key != key) {
    why = NavFileFault::Stale;
    *error = file.string() + " was baked from other geometry";
    return nullptr;
  }
  if (header.crc != crcOf(payload)) {
    *error = file.string() + " fails its checksum";
    return nullptr;
  }
  PayloadReader reader(payload);
  Layout layout;
  std::int32_t count = 0;
  constexpr int kMostTiles = 1 << 14;  // Detour's tile bits
  if (!reader.take(layout) || !reader.take(count) || layout.maxTiles < 1 || layout.maxTiles > kMostTiles ||
      layout.maxPolysPerTile < 1 || count < 0 || count > layout.maxTiles ||
      !(layout.tileWidth > 0.f && layout.tileDepth > 0.f) || !std::isfinite(layout.tileWidth) ||
      !std::isfinite(layout.tileDepth) || !std::isfinite(layout.origin.x) || !std::isfinite(layout.origin.y) ||
      !std::isfinite(layout.origin.z)) {
    *error = file.string() + " has a layout Detour cannot take";
    return nullptr;
  }
  std::vector<Tile> tiles(static_cast<std::size_t>(count));
  for (Tile& tile : tiles) {
    std::int32_t size = 0;
    if (!reader.take(size) || size <= 0 || !reader.take(tile.data, std::size_t(size))) {
      *error = file.string() + " is cut short";
      return nullptr;
    }
    std::string why;
    if (!checkNavTile(tile.data.data(), tile.data.size(), layout.maxPolysPerTile, why)) {
      *error = file.string() + ": " + why;
      return nullptr;
    }
  }
  if (!reader.atEnd()) {
    *error = file.string() + " holds more than its tiles";
    return nullptr;
  }
  auto mesh = assemble(layout, std::move(tiles), error);
  if (mesh) why = NavFileFault::None;
  return mesh;
}

}  // namespace engine
