/*
 * Checks the navmesh that comes out of a bake and the caches that keep it. The first tests sample
 * points, find paths and add up triangles on small levels, to show where an agent may stand and
 * which way it must go. The later ones bake a level, replace it with another and ask for the first
 * again, so that the answer has to come from memory, from disk or from a new bake. The last test
 * damages the stored file in several ways, each of which must be refused on loading and made good
 * by baking again.
 */
#include <recastnavigation/DetourNavMesh.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "NavFixture.h"
#include "engine/nav/NavMeshBaker.h"

using engine::vec3;

namespace {

using NavMeshBake = test::NavTest;

TEST_F(NavMeshBake, FlatGroundIsWalkableUpToTheAgentsRadiusFromItsEdge) {
  bake(test::flatGround());
  vec3 on;
  EXPECT_TRUE(nav.samplePosition(vec3(3, 0.5f, -4), 1.f, &on));
  EXPECT_NEAR(on.x, 3.f, 0.01f);
  EXPECT_NEAR(on.z, -4.f, 0.01f);
  // The edge keeps an agent's radius (0.6 m, a cell or so more for the voxels) clear.
  vec3 edge;
  // The ground ends at x = 20, so 19.9 is on the ground but outside the mesh. The 3 m search
  // returns the nearest point on it, ideally 20 - 0.6 = 19.4.
  ASSERT_TRUE(nav.samplePosition(vec3(19.9f, 0, 0), 3.f, &edge));
  EXPECT_GT(edge.x, 18.f);
  EXPECT_LT(edge.x, 19.5f);
}

TEST_F(NavMeshBake, TheNavmeshLiesWithinHalfACellHeightOfTheGround) {
  for (float height : {0.f, 0.05f, 0.13f, 0.5f, 1.27f, -3.01f}) {
    engine::NavGeometry g;
    g.addWalkable(*engine::Mesh::plane(20, 20), glm::translate(glm::mat4(1.f), vec3(0, height, 0)));
    // This plate lies below every tested height, the lowest being -3.01. Without it the tested
    // plane would itself be the lowest geometry and the heights would not be measured against a
    // grid that starts elsewhere.
    g.addWalkable(*engine::Mesh::plane(4, 4), glm::translate(glm::mat4(1.f), vec3(30, -5, 0)));  // the grid's floor elsewhere
    bake(g);
    vec3 on;
    ASSERT_TRUE(nav.samplePosition(vec3(1, height, 1), 1.f, &on)) << height;
    // Rounding to the nearest cell may be off by at most half a cell. The extra millimetre is for
    // float error.
    EXPECT_NEAR(on.y, height, nav.settings().cellHeight * 0.5f + 1e-3f) << height;
  }
}

TEST_F(NavMeshBake, TheWallIsCarvedOutAndPathsGoRoundIt) {
  bake(test::groundWithWall());
  // The wall is 0.5 m thick on each side of z = 0 and the mesh keeps a further 0.6 m away, so the
  // nearest walkable point is about 1.1 m off, beyond the 0.4 m search.
  EXPECT_FALSE(nav.samplePosition(vec3(0, 0, 0), 0.4f, nullptr)) << "no navmesh inside the wall";
  EXPECT_FALSE(nav.samplePosition(vec3(0, 3, 0), 0.4f, nullptr)) << "nor on its top";

  std::vector<vec3> corners;
  ASSERT_TRUE(nav.findPath(vec3(0, 0, -8), vec3(0, 0, 8), &corners));
  // A straight path has two corners, its start and its end. A detour adds at least one turn
  // between them.
  ASSERT_GE(corners.size(), 3u) << "a straight line would go through the wall";
  bool roundAnEnd = false;
  for (const vec3& c : corners) roundAnEnd |= std::abs(c.x) >= 12.f;
  EXPECT_TRUE(roundAnEnd);
  // Round an end: at least from (0, -8) to (12, -0.5) to (0, 8).
  EXPECT_GT(nav.pathLength(vec3(0, 0, -8), vec3(0, 0, 8)), 2.f * std::sqrt(12.f * 12.f + 7.5f * 7.5f));
  EXPECT_NEAR(nav.pathLength(vec3(-5, 0, -8), vec3(5, 0, -8)), 10.f, 0.05f) << "an open way is straight";
}

TEST_F(NavMeshBake, SlopesSteeperThanTheAgentClimbsStayUnwalkable) {
  struct Case {
    float degrees;
    bool walkable;
  };
  // The cases leave the range between 35 and 50 degrees open, so the exact limit in the settings
  // may move within it without breaking the test.
  for (const Case& c : {Case{20.f, true}, Case{35.f, true}, Case{50.f, false}, Case{70.f, false}}) {
    engine::NavGeometry g = test::flatGround();
    // A 10 m ramp tilted about X, to the side of the ground.
    g.addWalkable(*engine::Mesh::plane(10, 10), glm::translate(glm::mat4(1.f), vec3(30, 2, 0)) *
                                                    glm::rotate(glm::mat4(1.f), glm::radians(c.degrees), vec3(1, 0, 0)));
    // Calls the baker directly, without the navigation or its cache, because only the resulting
    // mesh is of interest.
    const auto result = engine::bakeNavMesh(g, nav.settings());
    ASSERT_TRUE(result.mesh) << result.error;
    bool onRamp = false;
    const engine::Mesh& tris = result.mesh->debugTriangles();
    // The flat ground ends at x = 20 and the ramp spans 25 to 35, so a vertex between 27 and 33
    // can only belong to the ramp.
    for (const vec3& p : tris.positions) onRamp |= p.x > 27.f && p.x < 33.f;
    EXPECT_EQ(onRamp, c.walkable) << c.degrees << " degrees";
  }
}

TEST_F(NavMeshBake, BadInputGivesAClearErrorAndNoMesh) {
  engine::NavGeometry onlyObstacles;
  onlyObstacles.addObstacle(*engine::Mesh::box());
  engine::NavBakeSettings noCells;
  noCells.cellSize = 0;
  engine::NavGeometry tooSmall;  // a ground an agent cannot stand on
  // Half a metre across is less than the agent's radius of 0.6 m kept clear on each side, so
  // nothing walkable is left.
  tooSmall.addWalkable(*engine::Mesh::plane(0.5f, 0.5f));
  struct Case {
    // Part of the expected error text, so the rest of the message may change freely.
    const char* what;
    engine::NavGeometry geometry;
    engine::NavBakeSettings settings;
  };
  for (const Case& c : {Case{"no walkable geometry", onlyObstacles, {}}, Case{"positive cell size", test::flatGround(), noCells},
                        Case{"no surface wide", tooSmall, {}}}) {
    const auto result = engine::bakeNavMesh(c.geometry, c.settings);
    EXPECT_FALSE(result.mesh);
    EXPECT_NE(result.error.find(c.what), std::string::npos) << result.error;
  }
}

TEST_F(NavMeshBake, TheDebugViewCoversTheWalkableGroundFacingUp) {
  bake(test::groundWithWall());
  const engine::Mesh& tris = nav.debugTriangles();
  ASSERT_GT(tris.triangleCount(), 0u);
  float area = 0;
  for (std::size_t t = 0; t < tris.triangleCount(); ++t) {
    const vec3 a = tris.positions[tris.indices[t * 3]], b = tris.positions[tris.indices[t * 3 + 1]],
               c = tris.positions[tris.indices[t * 3 + 2]];
    // The cross product points up when the triangle's corners run the right way round, and its
    // length is twice the triangle's area, hence the half below.
    const vec3 n = glm::cross(b - a, c - a);
    EXPECT_GE(n.y, 0.f) << "triangle " << t << " faces down";
    area += 0.5f * glm::length(n);
  }
  // 40 × 40 less a rim of about a metre, less the wall grown by the radius.
  EXPECT_GT(area, 37.f * 37.f - 27.f * 4.f);
  // The two bounds work out as 1261 and 1471 square metres, out of the 1600 of the bare ground.
  EXPECT_LT(area, 39.f * 39.f - 25.f * 2.f);
}

TEST_F(NavMeshBake, TheSameGeometryAgainComesFromTheCache) {
  // An earlier test may have left this level in the cache. Only a real bake has a duration above
  // zero.
  engine::navcache::clear();
  bake(test::groundWithWall());
  EXPECT_GT(nav.lastBakeMilliseconds(), 0.0);
  const auto first = nav.navMesh();

  // Another scene start with the same level: ready within the call, the same mesh.
  nav.bakeAsync(test::flatGround());
  ASSERT_TRUE(nav.waitUntilReady());
  nav.bakeAsync(test::groundWithWall());
  EXPECT_TRUE(nav.isReady());
  EXPECT_FALSE(nav.isBaking());
  EXPECT_EQ(nav.navMesh(), first);

  engine::NavBakeSettings wider;
  wider.agentRadius = 1.2f;
  // The settings are part of the key, so the same geometry baked for a wider agent does not get
  // the narrower agent's mesh.
  EXPECT_NE(test::groundWithWall().hash(wider), test::groundWithWall().hash(nav.settings()));
}

TEST_F(NavMeshBake, TheDiskCacheSurvivesTheProgramAndRefusesAForeignFile) {
  const auto dir = std::filesystem::path(SR_BINARY_DIR) / "tests" / "nav-cache";
  std::filesystem::remove_all(dir);
  engine::navcache::clear();
  nav.setCacheDirectory(dir);
  bake(test::groundWithWall());
  const float baked = nav.pathLength(vec3(0, 0, -8), vec3(0, 0, 8));
  // The key depends on geometry and settings alone, so the test can work out the file's name for
  // itself.
  const std::uint64_t key = test::groundWithWall().hash(nav.settings());
  const auto file = engine::navcache::fileFor(dir, key);
  ASSERT_TRUE(std::filesystem::exists(file));

  std::string error;
  const auto loaded = engine::NavMesh::load(file, key, &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->polygonCount(), nav.navMesh()->polygonCount());

  // As if the program started again: no memory cache, the file is read, nothing is baked.
  engine::navcache::clear();
  nav.bakeAsync(test::flatGround());
  ASSERT_TRUE(nav.waitUntilReady());
  bake(test::groundWithWall());
  EXPECT_FLOAT_EQ(nav.pathLength(vec3(0, 0, -8), vec3(0, 0, 8)), baked);

  // Forty bytes keep the 32-byte header whole and leave only 8 bytes of what it describes.
  std::filesystem::resize_file(file, 40);
  EXPECT_FALSE(engine::NavMesh::load(file, key, &error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load below.
    std::ofstream(file, std::ios::trunc) << "not a navmesh";
  }
  EXPECT_FALSE(engine::NavMesh::load(file, key, &error));
  EXPECT_NE(error.find("not a navmesh file"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A cache file with one fault: a wrong byte under an intact checksum (as a bug of ours would
// write), a wrong byte the checksum catches, a short file, another geometry's key.
struct CacheFault {
  const char* name;
  // A plain function pointer, so the lambdas in the table may not capture anything.
  void (*mutate)(std::string& bytes);
};

constexpr std::size_t kFileHeader = 32;  // magic, key, payload size, CRC-32, reserved
// Start of the first tile's own data. The four bytes just before it hold that tile's size, which
// one of the faults overwrites.
constexpr std::size_t kFirstTile = kFileHeader + sizeof(engine::NavMesh::Layout) + 4 + 4;

// Recomputes the checksum over everything after the header and stores it at byte 24 of the header.
// A fault sealed this way passes the checksum, so the loader has to catch it by looking at the
// values themselves.
void resealed(std::string& bytes) {
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data() + kFileHeader),
                          uInt(bytes.size() - kFileHeader));
  const auto value = std::uint32_t(crc);
  std::memcpy(bytes.data() + 24, &value, sizeof value);
}

// Overwrites as many bytes as T has, which is why the callers spell out the integer type. There is
// no bounds check: the offset must lie inside the file.
template <class T> void put(std::string& bytes, std::size_t at, T value) { std::memcpy(bytes.data() + at, &value, sizeof value); }

const CacheFault cacheFaults[] = {
    {"a tile's vertCount grown", [](std::string& b) { put(b, kFirstTile + 28, std::int32_t(60000)); resealed(b); }},
    {"a tile's polyCount negative", [](std::string& b) { put(b, kFirstTile + 24, std::int32_t(-1)); resealed(b); }},
    {"a polygon corner past the vertices",
     [](std::string& b) {
       // The polygons follow the vertices, so the vertex count has to be read first to find them.
       std::int32_t verts = 0;
       std::memcpy(&verts, b.data() + kFirstTile + 28, sizeof verts);
       // Skips the tile header and three floats per vertex, each block rounded up to a multiple of
       // 4: ten vertices, for example, take 120 bytes.
       const std::size_t poly = kFirstTile + ((sizeof(dtMeshHeader) + 3) & ~3u) + ((12 * std::size_t(verts) + 3) & ~3u);
       // A polygon begins with a 4-byte link, followed by its 16-bit corner indices, so this hits
       // the first corner. An index of 65534 is far past the vertices of this small level.
       put(b, poly + 4, std::uint16_t(0xfffe));
       resealed(b);
     }},
    {"a tile size larger than the file", [](std::string& b) { put(b, kFirstTile - 4, std::int32_t(1 << 30)); resealed(b); }},
    {"a byte flipped under the checksum", [](std::string& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x40); }},
    {"cut in the middle of a tile", [](std::string& b) { b.resize(b.size() - 100); }},
    {"another geometry's key", [](std::string& b) { b[8] = char(b[8] ^ 1); }},
};

// Runs each fault through the same two steps: loading the file directly must fail with a message,
// and a bake through the navigation must report the bad file, produce the same path length as
// before and leave a loadable file.
TEST_F(NavMeshBake, ABadCacheFileIsBakedAgainNeverACrash) {
  const auto dir = std::filesystem::path(SR_BINARY_DIR) / "tests" / "nav-cache-faults";
  std::filesystem::remove_all(dir);
  engine::navcache::clear();
  nav.setCacheDirectory(dir);
  bake(test::groundWithWall());
  const float baked = nav.pathLength(vec3(0, 0, -8), vec3(0, 0, 8));
  const std::uint64_t key = test::groundWithWall().hash(nav.settings());
  const auto file = engine::navcache::fileFor(dir, key);
  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Makes sure the file is long enough for the fixed offsets and for the cut of 100 bytes.
  ASSERT_GT(good.size(), kFirstTile + 200);

  for (const CacheFault& fault : cacheFaults) {
    SCOPED_TRACE(fault.name);
    // Every fault starts from a fresh copy of the good file, so the faults do not add up.
    std::string bytes = good;
    fault.mutate(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::string error;
    EXPECT_FALSE(engine::NavMesh::load(file, key, &error));
    EXPECT_NE(error, "");

    engine::navcache::clear();  // as if the program started again
    // Both the memory cache and the current mesh must be free of the wall, or the bake below would
    // never read the damaged file.
    nav.bakeAsync(test::flatGround());
    ASSERT_TRUE(nav.waitUntilReady());
    // Only the one bake is captured, so the message looked for must come from it.
    testing::internal::CaptureStderr();
    bake(test::groundWithWall());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("baked again"), std::string::npos) << log;
    EXPECT_FLOAT_EQ(nav.pathLength(vec3(0, 0, -8), vec3(0, 0, 8)), baked);
    EXPECT_TRUE(engine::NavMesh::load(file, key, &error)) << "the bake wrote a good file again: " << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
