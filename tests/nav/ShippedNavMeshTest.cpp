// The navmeshes shipped with the content: a good file is loaded and nothing is baked; a file
// that does not fit is baked past with one line saying why; a level starts on its own file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "NavFixture.h"
#include "app/GameHost.h"
#include "engine/core/Context.h"
#include "engine/nav/NavMeshBaker.h"
#include "game/foundations/SaveState.h"
#include "game/level/SceneLoading.h"

using engine::vec3;

namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A shipped file as levelgen writes it, then spoilt one way; `word` the reason the log names.
struct ShippedCase {
  const char* name;
  void (*spoil)(std::string& bytes);
  const char* word;  // null: the file is good and loaded
};

const ShippedCase shippedCases[] = {
    {"as baked", [](std::string&) {}, nullptr},
    {"a byte flipped under the checksum", [](std::string& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x40); }, "corrupt"},
    {"cut short", [](std::string& b) { b.resize(b.size() / 3); }, "corrupt"},
    {"cut inside its header", [](std::string& b) { b.resize(12); }, "corrupt"},
    {"not a navmesh at all", [](std::string& b) { b = "{\"scene\": []}\n"; }, "corrupt"},
    {"of another version", [](std::string& b) { b[7] = '9'; }, "wrong version"},
    {"baked from other geometry", [](std::string& b) { b[8] = char(b[8] ^ 1); }, "stale"},
};

class ShippedNavMesh : public test::NavTest {
 protected:
  void SetUp() override {
    test::NavTest::SetUp();
    std::filesystem::create_directories(dir);
    nav.setShippedFile([this] { return file; });
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  const std::filesystem::path dir = std::filesystem::path(SR_BINARY_DIR) / "tests" /
                                    ("nav-shipped-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  const std::filesystem::path file = dir / "level.nav";
};

TEST_F(ShippedNavMesh, AGoodFileIsLoadedAndAnyOtherIsBakedPastWithTheReasonLogged) {
  const engine::NavBakeResult baked = engine::bakeNavMesh(test::groundWithWall(), nav.settings());
  ASSERT_TRUE(baked.mesh) << baked.error;
  ASSERT_TRUE(baked.mesh->save(file, test::groundWithWall().hash(nav.settings())));
  const std::string good = readAll(file);
  for (const ShippedCase& c : shippedCases) {
    SCOPED_TRACE(c.name);
    std::string bytes = good;
    c.spoil(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    engine::navcache::clear();  // as if the program started again
    nav.bakeAsync(test::flatGround());
    ASSERT_TRUE(nav.waitUntilReady());

    testing::internal::CaptureStderr();
    bake(test::groundWithWall());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nav.lastCameFromShippedFile(), c.word == nullptr) << log;
    if (c.word) {
      EXPECT_NE(log.find(std::string("shipped navmesh ") + c.word + ": "), std::string::npos) << log;
      EXPECT_NE(log.find("baked instead"), std::string::npos) << log;
      EXPECT_GT(nav.lastBakeMilliseconds(), 0.0);
    } else {
      EXPECT_NE(log.find("loaded from " + file.string()), std::string::npos) << log;
      EXPECT_EQ(log.find("baked"), std::string::npos) << log;
    }
    EXPECT_GT(nav.pathLength(vec3(0, 0, -8), vec3(0, 0, 8)), 16.f) << "round the wall, on either mesh";
  }
}

TEST_F(ShippedNavMesh, NoFileIsBakedWithoutAComplaint) {
  engine::navcache::clear();
  testing::internal::CaptureStderr();
  bake(test::groundWithWall());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(nav.lastCameFromShippedFile());
  EXPECT_EQ(log.find("shipped"), std::string::npos) << log;
}

TEST_F(ShippedNavMesh, TheSameGeometryBakesToTheSameBytesOnAnyNumberOfThreads) {
  engine::NavBakeSettings one = nav.settings(), many = nav.settings();
  one.threads = 1;
  many.threads = 4;
  const std::uint64_t key = test::groundWithWall().hash(one);
  ASSERT_TRUE(engine::bakeNavMesh(test::groundWithWall(), one).mesh->save(dir / "one.nav", key));
  ASSERT_TRUE(engine::bakeNavMesh(test::groundWithWall(), many).mesh->save(dir / "many.nav", key));
  EXPECT_EQ(readAll(dir / "one.nav"), readAll(dir / "many.nav"));
}

// The committed content: the level starts on the navmesh levelgen shipped for it.
TEST(ShippedLevelNavMesh, ALevelStartsOnItsShippedNavmeshAndBakesNothing) {
  const auto data = std::filesystem::temp_directory_path() / ("sr-shipped-nav-" + std::to_string(std::random_device{}()));
  {
    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = data;
    options.seed = 1;
    app::GameHost host(options);
    host.setWaitForLoads(true);
    engine::navcache::clear();
    game::save::setLevel(6);
    const auto load = host.loadScene(1);
    for (int i = 0; i < 600 && !load->isDone(); ++i) host.frame(0.02f);
    host.frame(0.02f);
    engine::Navigation& nav = *engine::context().navigation();
    ASSERT_TRUE(nav.waitUntilReady()) << nav.lastError();
    EXPECT_TRUE(nav.lastCameFromShippedFile()) << "rerun tools/levelgen/levelgen.py with the game built";
    EXPECT_EQ(nav.lastBakeMilliseconds(), 0.0);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
