/*
 * Turns world-space triangles into a tiled Detour navmesh. bakeNavMesh gathers the walkable mesh
 * and the obstacles into one Soup, which is only read from then on, and cuts its bounds into a
 * grid of square tiles. Several threads draw tile numbers from an atomic counter, and bakeTile
 * runs the whole Recast pipeline for one number. Each result goes into its own element of a vector
 * sized beforehand, so the threads need no lock. A tile comes back empty both when nothing
 * walkable lies in it and when a Recast step fails. Once the threads have joined,
 * NavMesh::assemble makes the mesh from the tiles.
 */
#include "engine/nav/NavMeshBaker.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

namespace {

constexpr unsigned short kWalkFlag = 1;  // the default query filter skips polygons with no flags

// Recast's objects must go back through its own free functions, not delete. With these overloads
// each early return in bakeTile releases what was allocated so far.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

// An obstacle's footprint: the convex outline of its vertices seen from above, and its heights.
struct Footprint {
  std::vector<float> outline;  // x, y, z per corner
  float minY = 0, maxY = 0;
  // Seen from above: x is world x, and y is world z.
  vec2 min{0.f}, max{0.f};
};

// Twice the signed area of triangle o, a, b: positive when the path turns left, zero when the
// three are in line. For (0,0), (1,0), (1,1) it is 1 * 1 - 0 * 1 = 1.
float cross2(vec2 o, vec2 a, vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs at least one vertex, since front() is read at once; soupOf leaves out obstacles without
// triangles.
Footprint footprintOf(const Mesh& mesh) {
  Footprint f;
  std::vector<vec2> points;
  f.minY = f.maxY = mesh.positions.front().y;
  for (const vec3& p : mesh.positions) {
    points.emplace_back(p.x, p.z);
    f.minY = std::min(f.minY, p.y);
    f.maxY = std::max(f.maxY, p.y);
  }
  // The chain below only works on points sorted by x, with ties broken by z.
  std::sort(points.begin(), points.end(), [](vec2 a, vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Andrew's monotone chain.
  std::vector<vec2> hull(points.size() * 2);
  std::size_t k = 0;
  // First half of the outline, left to right. Popping at <= 0 rather than < 0 also drops
  // duplicates and corners in the middle of a straight edge.
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // Second half, right to left. The bound protects the first half from being popped: with 3
  // corners so far, lower is 4, so the corner at index 2 stays.
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross2(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The second half ends on the starting point again, so the last entry is dropped; a lone point
  // is kept.
  hull.resize(k > 1 ? k - 1 : k);
  f.min = f.max = hull.front();
  for (vec2 p : hull) {
    f.outline.insert(f.outline.end(), {p.x, f.minY, p.y});
    f.min = glm::min(f.min, p);
    f.max = glm::max(f.max, p);
  }
  return f;
}

// Every triangle, walkable ones first, with its Recast area and its extent seen from above.
struct Soup {
  std::vector<float> verts;
  // Three vertex indices per triangle; triangle t also owns areas[t] and extents[t], so the three
  // arrays must grow together.
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  std::vector<vec4> extents;  // min x, min z, max x, max z
  std::vector<Footprint> footprints;
  vec3 min{0.f}, max{0.f};
};

void addMesh(Soup& soup, const Mesh& mesh, bool walkable, float maxSlope) {
  // Indices are shifted past the vertices already there: after 100 vertices, index 2 of the new
  // mesh becomes 102.
  const int base = int(soup.verts.size() / 3);
  for (const vec3& p : mesh.positions) soup.verts.insert(soup.verts.end(), {p.x, p.y, p.z});
  const std::size_t firstTri = soup.tris.size() / 3;
  for (std::uint32_t i : mesh.indices) soup.tris.push_back(base + int(i));
  const std::size_t count = mesh.triangleCount();
  // New triangles start as not walkable, and those of an obstacle stay so: they are rasterized as
  // solid matter nobody can stand on.
  soup.areas.resize(firstTri + count, RC_NULL_AREA);
  rcContext ctx(false);
  // Recast only marks triangles whose normal points up steeply enough, so winding matters. Without
  // the count test, an empty mesh would index past the end of tris.
  if (walkable && count > 0)
    rcMarkWalkableTriangles(&ctx, maxSlope, soup.verts.data(), int(soup.verts.size() / 3), &soup.tris[firstTri * 3],
                            int(count), &soup.areas[firstTri]);
  for (std::size_t t = 0; t < count; ++t) {
    const vec3 a = mesh.positions[mesh.indices[t * 3]], b = mesh.positions[mesh.indices[t * 3 + 1]],
               c = mesh.positions[mesh.indices[t * 3 + 2]];
    const vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    soup.extents.emplace_back(lo.x, lo.z, hi.x, hi.z);
  }
}

Soup soupOf(const NavGeometry& geometry, const NavBakeSettings& s) {
  Soup soup;
  addMesh(soup, geometry.walkable, true, s.agentMaxSlope);
  for (const Mesh& o : geometry.obstacles) {
    if (o.triangleCount() == 0) continue;
    addMesh(soup, o, false, s.agentMaxSlope);
    soup.footprints.push_back(footprintOf(o));
  }
  // Obstacles count towards the bounds too, so the tile grid covers them. Recast writes three
  // floats through each pointer, filling x, y and z.
  rcCalcBounds(soup.verts.data(), int(soup.verts.size() / 3), &soup.min.x, &soup.max.x);
  return soup;
}

struct Grid {
  int tilesX = 0, tilesZ = 0;
  float tileWidth = 0;
};

// One tile: rasterize, filter, carve, erode, regions,
// contours, polygons, detail, Detour data.
NavMesh::Tile bakeTile(const Soup& soup, const NavBakeSettings& s, const Grid& grid, int tx, int tz,
                       std::vector<int>& trisScratch, std::vector<unsigned char>& areasScratch) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounded against the agent: height and radius up, climb down. A radius of 0.5 with cells of 0.2
  // is 2.5 cells and becomes 3; a climb of 0.4 with a cell height of 0.15 is 2.67 and becomes 2.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Recast wants an area in cells, so a region size of 8 becomes 64.
  cfg.minRegionArea = int(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = int(s.mergeRegionSize * s.mergeRegionSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;  // neighbours' geometry reaches in, so tile edges line up
  // The border lies on both sides: 64 cells with a radius of 3 have a border of 6 and give a field
  // of 76 cells.
  cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // These two settings count cells and are turned into world units, the opposite way to the edge
  // length above.
  cfg.detailSampleDist = s.detailSampleDistance * cfg.cs;
  cfg.detailSampleMaxError = s.detailMaxError * cfg.ch;

  // The box is the tile's square in the grid widened by the border, so the boxes of adjoining
  // tiles overlap.
  cfg.bmin[0] = soup.min.x + float(tx) * grid.tileWidth - float(cfg.borderSize) * cfg.cs;
  cfg.bmin[1] = soup.min.y;
  cfg.bmin[2] = soup.min.z + float(tz) * grid.tileWidth - float(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] = soup.min.x + float(tx + 1) * grid.tileWidth + float(cfg.borderSize) * cfg.cs;
  cfg.bmax[1] = soup.max.y + s.agentHeight;
  cfg.bmax[2] = soup.min.z + float(tz + 1) * grid.tileWidth + float(cfg.borderSize) * cfg.cs;

  // The buffers belong to the calling thread and keep their capacity from one tile to the next.
  trisScratch.clear();
  areasScratch.clear();
  for (std::size_t t = 0; t < soup.extents.size(); ++t) {
    const vec4 e = soup.extents[t];
    // In an extent z is the largest x and w the largest z. Triangles that merely touch the box are
    // kept.
    if (e.z < cfg.bmin[0] || e.x > cfg.bmax[0] || e.w < cfg.bmin[2] || e.y > cfg.bmax[2]) continue;
    trisScratch.insert(trisScratch.end(), &soup.tris[t * 3], &soup.tris[t * 3] + 3);
    areasScratch.push_back(soup.areas[t]);
  }
  if (trisScratch.empty()) return {};

  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), int(soup.verts.size() / 3), trisScratch.data(),
                            areasScratch.data(), int(areasScratch.size()), *solid, cfg.walkableClimb))
    return {};
  // No ledge filter: it would cap slopes at atan(climb / two cells), some 27 degrees here; the
  // erosion below keeps agents a radius away from drops all the same.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  // Must follow the filter above, which can make spans walkable again; those without headroom for
  // the agent are taken out here.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
  // The later steps read only the compact field; freeing this one now lowers the peak while
  // several threads bake.
  solid.reset();
  // Carved before the erosion, so agents keep their radius from obstacles too.
  for (const Footprint& f : soup.footprints) {
    // A footprint's y is world z, hence the test against bmin[2]. The carved range starts one
    // climb below the obstacle's base, so that the ground just beneath it goes as well.
    if (f.max.x < cfg.bmin[0] || f.min.x > cfg.bmax[0] || f.max.y < cfg.bmin[2] || f.min.y > cfg.bmax[2]) continue;
    // Two cell heights over the top: voxel tops round up, and a low obstacle's top would
    // otherwise pass for a step.
    rcMarkConvexPolyArea(&ctx, f.outline.data(), int(f.outline.size() / 3), f.minY - s.agentMaxClimb,
                         f.maxY + 2.f * cfg.ch, RC_NULL_AREA, *chf);
  }
  // Takes a radius off every edge of the walkable area, so the mesh describes where an agent's
  // centre may be. Regions have to be built from the shrunken area.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  // Monotone partitioning needs no distance field. The other kind does, and the order of the ||
  // operands builds it first.
  if (s.monotoneRegions) {
    if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
  } else if (!rcBuildDistanceField(&ctx, *chf) ||
             !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return {};
  }

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
  if (contours->nconts == 0) return {};
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return {};
  // Heights are sampled from the compact field again, so chf has to live until this step is done.
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return {};
  if (polys->npolys == 0) return {};
  // Recast leaves the flags to its caller; without them no default query would find a polygon.
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
  // Voxel tops round the surface up by up to a cell height: lower the mesh by half of one so that
  // agents stand within half a cell height of the ground.
  const float sink = cfg.ch * 0.5f;
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= sink;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // World units here, not the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  // Detour's second tile axis is the grid's z.
  params.tileY = tz;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  // Polygon vertices are whole cells counted from bmin, so only moving bmin can lower them by half
  // a cell. The detail vertices are world coordinates and were lowered above.
  params.bmin[1] -= sink;
  params.bmax[1] -= sink;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return {};
  NavMesh::Tile tile;
  // Detour allocated the buffer, so it is copied into the tile and handed back to dtFree.
  tile.data.assign(data, data + size);
  dtFree(data);
  return tile;
}

// Smallest power of two not below v: 5 gives 8, and both 0 and 1 give 1.
unsigned nextPowerOfTwo(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Exponent of a power of two: 8 gives 3, 1 gives 0.
int log2Of(unsigned powerOfTwo) {
  int bits = 0;
  while ((1u << bits) < powerOfTwo) ++bits;
  return bits;
}

}  // namespace

NavBakeResult bakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings) {
  const auto started = std::chrono::steady_clock::now();
  NavBakeResult result;
  if (geometry.empty()) {
    result.error = "no walkable geometry to bake";
    return result;
  }
  if (settings.cellSize <= 0 || settings.cellHeight <= 0 || settings.tileSize < 8) {
    result.error = "navmesh settings need a positive cell size and tiles of at least 8 cells";
    return result;
  }
  const Soup soup = soupOf(geometry, settings);
  Grid grid;
  grid.tileWidth = float(settings.tileSize) * settings.cellSize;
  // A level 50 wide with tiles of 12.8 gives 3.9 and so 4 tiles. At least one is kept for a level
  // without extent on an axis.
  grid.tilesX = std::max(1, int(std::ceil((soup.max.x - soup.min.x) / grid.tileWidth)));
  grid.tilesZ = std::max(1, int(std::ceil((soup.max.z - soup.min.z) / grid.tileWidth)));
  const int tileCount = grid.tilesX * grid.tilesZ;
  // Detour's 32-bit polygon references: salt (at least 10 bits), tile and polygon share the rest.
  const int tileBits = log2Of(nextPowerOfTwo(unsigned(tileCount)));
  // Ten bits of salt leave 22. With 14 for tiles, 8 remain, which is 256 polygons per tile.
  if (tileBits > 14) {
    result.error = "the level is too large for its navmesh cell size";
    return result;
  }

  std::vector<NavMesh::Tile> tiles(static_cast<std::size_t>(tileCount));
  std::atomic<int> next{0};
  // Each thread has its own scratch buffers. Numbers run along x first: with 4 tiles in x, number
  // 6 is tile (2, 1).
  auto work = [&] {
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (int i = next++; i < tileCount; i = next++)
      tiles[std::size_t(i)] = bakeTile(soup, settings, grid, i % grid.tilesX, i / grid.tilesX, tris, areas);
  };
  // hardware_concurrency may return 0, which the clamp lifts to 1. More threads than tiles would
  // have nothing to do.
  const int threads = std::clamp(settings.threads > 0 ? settings.threads : int(std::thread::hardware_concurrency()),
                                 1, std::min(8, tileCount));
  std::vector<std::thread> helpers;
  // Counts from 1 because the calling thread works as well.
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& h : helpers) h.join();

  NavMesh::Layout layout;
  layout.origin = soup.min;
  layout.tileWidth = layout.tileDepth = grid.tileWidth;
  layout.maxTiles = 1 << tileBits;
  // 100 tiles round up to 128, which is 7 bits, leaving 15 bits or 32768 polygons per tile.
  layout.maxPolysPerTile = 1 << (22 - tileBits);
  result.mesh = NavMesh::assemble(layout, std::move(tiles), &result.error);
  // A mesh without polygons counts as a failure, so callers need only test the pointer.
  if (result.mesh && result.mesh->polygonCount() == 0) {
    result.mesh.reset();
    result.error = "no surface wide and flat enough for an agent";
  }
  result.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return result;
}

}  // namespace engine
