/*
 * Checks the raw bytes of a Detour tile before they are used. The order matters, as each step
 * relies on the ones before: the header must fit, its counts must be in range, and the section
 * sizes must add up to exactly the given size. Only then are the sections located in an aligned
 * copy and the indices in polygons, detail meshes, bounding-volume nodes and off-mesh links
 * compared with the counts. The first failure ends the check with its reason.
 */
#include "engine/nav/NavTileCheck.h"

#include <recastnavigation/DetourNavMesh.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// The sections of a tile in the order and with the padding of dtNavMesh::addTile.
std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

// Returns where the section starts and moves offset past it and its padding; 5 bytes move it by 8.
// Calls must follow the tile's order, even for sections whose pointer is not wanted.
template <class T> const T* section(const unsigned char* data, std::size_t& offset, int count) {
  const T* at = reinterpret_cast<const T*>(data + offset);
  offset += align4(sizeof(T) * std::size_t(count));
  return at;
}

}  // namespace

bool checkNavTile(const unsigned char* data, std::size_t size, int maxPolys, std::string& why) {
  const auto fail = [&](const std::string& what) {
    why = "a navmesh tile " + what;
    return false;
  };
  // Comes first, or the copy below would read past the data.
  if (size < sizeof(dtMeshHeader)) return fail("is shorter than its header");
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return fail("is not of Detour's format");
  // The limit keeps later arithmetic from overflowing: four times 2^24 still fits an int. A
  // negative count would turn into a huge size_t.
  for (const int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                          h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
    if (count < 0 || count > (1 << 24)) return fail("has a count out of range");
  if (h.polyCount > maxPolys) return fail("holds more polygons than its references can name");
  // Corners are stored as unsigned short.
  if (h.vertCount > 0xffff) return fail("has more vertices than a polygon can index");
  const std::size_t expected =
      align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * std::size_t(h.vertCount)) +
      align4(sizeof(dtPoly) * std::size_t(h.polyCount)) + align4(sizeof(dtLink) * std::size_t(h.maxLinkCount)) +
      align4(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount)) +
      align4(sizeof(float) * 3 * std::size_t(h.detailVertCount)) + align4(4 * std::size_t(h.detailTriCount)) +
      align4(sizeof(dtBVNode) * std::size_t(h.bvNodeCount)) +
      align4(sizeof(dtOffMeshConnection) * std::size_t(h.offMeshConCount));
  if (expected != size) return fail("is not the size its counts give");
  if (std::size_t(h.offMeshBase) + std::size_t(h.offMeshConCount) > std::size_t(h.polyCount))
    return fail("has off-mesh links past its polygons");

  // The data is copied to aligned memory so that the sections can be read as Detour's types.
  std::vector<std::uint32_t> aligned((size + 3) / 4);
  // The buffer is rounded up to whole words: 10 bytes take 3.
  std::memcpy(aligned.data(), data, size);
  const auto* base = reinterpret_cast<const unsigned char*>(aligned.data());
  std::size_t offset = align4(sizeof(dtMeshHeader));
  section<float>(base, offset, 3 * h.vertCount);
  const dtPoly* polys = section<dtPoly>(base, offset, h.polyCount);
  section<dtLink>(base, offset, h.maxLinkCount);
  const dtPolyDetail* details = section<dtPolyDetail>(base, offset, h.detailMeshCount);
  section<float>(base, offset, 3 * h.detailVertCount);
  const unsigned char* tris = section<unsigned char>(base, offset, 4 * h.detailTriCount);
  const dtBVNode* nodes = section<dtBVNode>(base, offset, h.bvNodeCount);
  const dtOffMeshConnection* links = section<dtOffMeshConnection>(base, offset, h.offMeshConCount);

  for (int p = 0; p < h.polyCount; ++p) {
    const dtPoly& poly = polys[p];
    const bool offMesh = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
    if (offMesh ? poly.vertCount != 2 : poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
      return fail("has a polygon with a wrong vertex count");
    for (int v = 0; v < poly.vertCount; ++v) {
      if (poly.verts[v] >= h.vertCount) return fail("has a polygon corner past its vertices");
      const unsigned short n = poly.neis[v];
      // Neighbours are stored plus one, so 0 means none and n names polygon n - 1. With
      // DT_EXT_LINK set the edge leads to another tile, and the rest is no polygon number.
      if (n != 0 && !(n & DT_EXT_LINK) && n - 1 >= h.polyCount) return fail("has a neighbour past its polygons");
    }
    // Off-mesh connections have no surface, hence no detail mesh.
    if (offMesh) continue;
    if (p >= h.detailMeshCount) return fail("has a polygon without its detail mesh");
    const dtPolyDetail& detail = details[p];
    // Added as size_t, so that a large base cannot wrap round and pass.
    if (std::size_t(detail.vertBase) + detail.vertCount > std::size_t(h.detailVertCount) ||
        std::size_t(detail.triBase) + detail.triCount > std::size_t(h.detailTriCount))
      return fail("has a detail mesh past its detail data");
    // Each triangle takes four bytes, the first three being corners. Numbers below poly.vertCount
    // mean the polygon's own corners, higher ones the extra detail vertices: with 4 and 2, the
    // values 0 to 5 are valid.
    for (int t = 0; t < detail.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (tris[(detail.triBase + std::size_t(t)) * 4 + std::size_t(k)] >= poly.vertCount + detail.vertCount)
          return fail("has a detail triangle corner past its vertices");
  }
  for (int n = 0; n < h.bvNodeCount; ++n) {
    // A leaf holds a polygon number, an inner node a negative jump. With 7 nodes, node 3 may hold
    // -4, as 3 + 4 = 7 is just the end of the tree.
    const int i = nodes[n].i;
    if (i >= 0 ? i >= h.polyCount : std::int64_t(n) - i > h.bvNodeCount)  // an escape jumps -i nodes on
      return fail("has a bounding-volume node past its polygons");
  }
  for (int c = 0; c < h.offMeshConCount; ++c)
    if (links[c].poly >= h.polyCount) return fail("has an off-mesh link past its polygons");
  return true;
}

}  // namespace engine
