// The drawing components as game code and scene files see them, without any GL.
#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>

#include "../support/MeshShape.h"
#include "../support/TempDir.h"
#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/ui/ScreenMapping.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

using RenderComponents = test::RenderTest;

TEST_F(RenderComponents, ChangingOneRenderersMaterialLeavesTheOthersAlone) {
  auto shared = engine::Material::make(vec4(1.f, 0.f, 0.f, 1.f));
  auto& a = rt.createObject("Parking_Obj").addComponent<engine::MeshRenderer>();
  auto& b = rt.createObject("Cube1").addComponent<engine::MeshRenderer>();
  a.setSharedMaterial(shared);
  b.setSharedMaterial(shared);

  // The first call to material() gives this renderer a copy of its own. The second call returns
  // the same copy, so both changes end up together.
  a.material().color = vec4(0.f, 1.f, 0.f, 1.f);
  a.material().mainTexture = engine::Sprite::solid(2, 2, vec4(1.f));

  EXPECT_EQ(shared->color, vec4(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(shared->mainTexture, nullptr);
  EXPECT_EQ(b.sharedMaterial(), shared);
  EXPECT_NE(a.sharedMaterial(), shared) << "the renderer now draws its own instance";
  EXPECT_EQ(a.sharedMaterial()->color, vec4(0.f, 1.f, 0.f, 1.f));
  EXPECT_EQ(&a.material(), a.sharedMaterial().get()) << "one instance, made once";
}

TEST_F(RenderComponents, MaterialFilesLoadOrSayWhatIsWrong) {
  const engine::test::TempDir folder;
  const auto& dir = folder.path();
  ctx.setContentRoot(dir);
  std::ofstream(dir / "good.json") << R"({"color": [0.5, 0.25, 1], "mainTexture": "lock.png", "textureScale": [2, 3]})";
  std::filesystem::copy_file(SR_SOURCE_DIR "/content/sprites/lock.png", dir / "lock.png",
                             std::filesystem::copy_options::overwrite_existing);
  const auto good = engine::Assets::load<engine::Material>("good.json");
  EXPECT_EQ(good->color, vec4(0.5f, 0.25f, 1.f, 1.f));
  ASSERT_NE(good->mainTexture, nullptr);
  EXPECT_EQ(good->mainTexture->width, 128);
  EXPECT_EQ(good->textureScale, vec2(2.f, 3.f));

  const struct {
    const char* file;
    const char* text;
  } bad[] = {{"broken.json", "{\"color\": [1, 0"},
             {"short.json", "{\"color\": [1]}"},
             {"word.json", "{\"color\": \"red\"}"},
             {"notexture.json", "{\"mainTexture\": \"missing.png\"}"}};
  for (const auto& c : bad) {
    std::ofstream(dir / c.file) << c.text;
    try {
      engine::Assets::load<engine::Material>(c.file);
      ADD_FAILURE() << c.file << " loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(engine::Assets::load<engine::Material>("absent.json"), std::runtime_error);
}

TEST_F(RenderComponents, TheFirstEnabledCameraOnAnActiveObjectDraws) {
  EXPECT_EQ(engine::Camera::main(), nullptr);
  auto& off = rt.createObject("Off").addComponent<engine::Camera>();
  off.setEnabled(false);
  engine::SceneObject& hidden = rt.createObject("Hidden");
  hidden.addComponent<engine::Camera>();
  hidden.setActive(false);
  auto& live = rt.createObject("Live").addComponent<engine::Camera>();
  // Live was made last but is the only camera that counts: one before it is disabled and the other
  // is on an inactive object.
  EXPECT_EQ(engine::Camera::main(), &live);
  hidden.setActive(true);
  // Hidden was made before Live, so once active it takes over. The choice is made anew at each
  // call, not kept from the last one.
  EXPECT_EQ(engine::Camera::main(), hidden.getComponent<engine::Camera>());
}

TEST_F(RenderComponents, CameraFieldsReadAndWriteByName) {
  auto& camera = rt.createObject("Main Camera").addComponent<engine::Camera>();
  // Sets a float field from an integer, as a scene file may write it.
  camera.type().field("farClip")->set(&camera, 500, rt.refs());  // level 6 sees this far
  camera.type().field("fieldOfView")->set(&camera, 45, rt.refs());
  EXPECT_EQ(camera.farClip, 500.f);
  EXPECT_EQ(camera.type().field("fieldOfView")->get(&camera, rt.refs()), 45.f);
  EXPECT_NE(engine::TypeRegistry::find("MeshRenderer"), nullptr);
  EXPECT_NE(engine::TypeRegistry::find("Terrain"), nullptr);
  EXPECT_NE(engine::TypeRegistry::find("Light"), nullptr);
}

// The camera looks along its object's forward: a point ahead lands mid-screen and in front,
// one to the right lands right of centre (the game is left-handed: +X right, +Z forward).
TEST_F(RenderComponents, CameraProjectsTheGamesAxesTheWayTheyAreSeen) {
  engine::SceneObject& o = rt.createObject("Main Camera");
  auto& camera = o.addComponent<engine::Camera>();
  o.setPosition(vec3(0.f, 2.f, 0.f));
  const glm::mat4 viewProj = camera.projection(16.f / 9.f) * camera.view();
  // Dividing by w gives normalised device coordinates, where the middle of the screen is 0 and a
  // depth above 1 is beyond the far plane.
  const auto ndc = [&](vec3 p) {
    const vec4 c = viewProj * vec4(p, 1.f);
    return vec3(c) / c.w;
  };
  EXPECT_NEAR(ndc({0, 2, 10}).x, 0.f, 1e-5f);
  EXPECT_NEAR(ndc({0, 2, 10}).y, 0.f, 1e-5f);
  EXPECT_GT(ndc({3, 2, 10}).x, 0.f);
  EXPECT_GT(ndc({0, 4, 10}).y, 0.f);
  EXPECT_LT(ndc({0, 2, 10}).z, ndc({0, 2, 50}).z) << "farther is deeper";
  EXPECT_GT(ndc({0, 2, 1000.5f}).z, 1.f) << "past farClip is clipped";
  o.setEulerAngles(vec3(0.f, 90.f, 0.f));  // yaw right: +X is now ahead
  // viewProj was worked out before the turn, so the matrices have to be built again.
  const glm::mat4 turned = camera.projection(16.f / 9.f) * camera.view();
  const vec4 ahead = turned * vec4(10.f, 2.f, 0.f, 1.f);
  EXPECT_NEAR(ahead.x / ahead.w, 0.f, 1e-5f);
  // A point straight behind the camera would also give x / w = 0, so the sign of w is what proves
  // it is ahead.
  EXPECT_GT(ahead.w, 0.f);
}

// Every triangle of our models faces out of its part: each closed part encloses a positive
// volume, and the vertex normals agree with the faces they belong to.
TEST_F(RenderComponents, ModelMeshesFaceOutwards) {
  for (const std::string& name : engine::modelMeshNames()) {
    const auto mesh = engine::Assets::load<engine::Mesh>(name);
    ASSERT_FALSE(mesh->indices.empty()) << name;
    const test::MeshShape shape = test::shapeOf(*mesh);
    // The volume is signed, so a mesh turned inside out would come out negative.
    EXPECT_GT(shape.volume, 0.0) << name;
    EXPECT_EQ(shape.disagreeing, 0) << name;
  }
}

TEST_F(RenderComponents, TerrainMeshFollowsItsHeightFieldAndItsChanges) {
  auto& terrain = rt.createObject("Terrain").addComponent<engine::Terrain>();
  // Without a height field there is nothing to build, and the result is null, not an empty mesh.
  EXPECT_EQ(terrain.mesh(), nullptr);
  terrain.heightField = engine::HeightField::fromDescription(R"({"resolution": 9, "size": [40, 40], "amplitude": 5})", "a");
  const auto first = terrain.mesh();
  ASSERT_NE(first, nullptr);
  // One vertex for each height sample: 9 × 9 = 81, and 5 × 5 = 25 for the second field.
  EXPECT_EQ(first->positions.size(), 81u);
  EXPECT_EQ(first->colors.size(), 81u);
  for (std::size_t i = 0; i < first->positions.size(); ++i)
    EXPECT_FLOAT_EQ(first->positions[i].y, terrain.heightField->heightAt(first->positions[i].x, first->positions[i].z));
  EXPECT_EQ(terrain.mesh(), first) << "built once";
  terrain.heightField = engine::HeightField::fromDescription(R"({"resolution": 5, "size": [40, 40]})", "b");
  // A new height field makes the cached mesh out of date, so this call must build another.
  EXPECT_EQ(terrain.mesh()->positions.size(), 25u);
}

// The pieces drawn for culling hold the whole ground: every triangle once, turned the same way;
// each chunk's parts run back to back over its index list, each sphere round its own triangles.
TEST_F(RenderComponents, TerrainChunksTileTheWholeMesh) {
  auto& terrain = rt.createObject("Terrain").addComponent<engine::Terrain>();
  // One chunk, exactly one chunk, chunks with a ragged edge.
  for (int resolution : {2, engine::Terrain::kChunkCells + 1, 40}) {
    terrain.heightField = engine::HeightField::fromDescription(
        R"({"resolution": )" + std::to_string(resolution) + R"(, "size": [60, 60], "amplitude": 6})", "t");
    const auto& whole = *terrain.mesh();
    std::multiset<std::tuple<float, float, float>> expected, found;
    const auto add = [](std::multiset<std::tuple<float, float, float>>& into, const engine::Mesh& m) {
      for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        const vec3 centre = (a + b + c) / 3.f, normal = glm::cross(b - a, c - a);
        EXPECT_GT(normal.y, 0.f) << "faces up";
        into.insert({centre.x, centre.y, centre.z});
      }
    };
    add(expected, whole);
    for (const auto& chunk : terrain.chunks()) {
      add(found, *chunk);
      std::uint32_t next = 0;
      for (const engine::Mesh::Part& part : chunk->parts) {
        EXPECT_EQ(part.firstIndex, next);
        EXPECT_GT(part.indexCount, 0u);
        next = part.firstIndex + part.indexCount;
        for (std::uint32_t i = part.firstIndex; i < next; ++i)
          EXPECT_LE(glm::distance(chunk->positions[chunk->indices[i]], part.center), part.radius + 1e-3f);
      }
      EXPECT_EQ(next, chunk->indices.size());
    }
    EXPECT_EQ(found, expected) << "resolution " << resolution;
    const int perSide = (resolution - 1 + engine::Terrain::kChunkCells - 1) / engine::Terrain::kChunkCells;
    EXPECT_EQ(terrain.chunks().size(), std::size_t(perSide * perSide)) << "resolution " << resolution;
  }
}

// Ground in the haze covers each chunk's ground in fewer triangles, on the field's own heights;
// its skirt faces out of the chunk, over the crack where a finer neighbour's edge stands.
TEST_F(RenderComponents, FarTerrainChunksCoverTheGroundHemmedBySkirts) {
  auto& terrain = rt.createObject("Terrain").addComponent<engine::Terrain>();
  for (int resolution : {2, 40, 70}) {
    terrain.heightField = engine::HeightField::fromDescription(
        R"({"resolution": )" + std::to_string(resolution) + R"(, "size": [60, 60], "amplitude": 6})", "t");
    const auto& near = terrain.chunks();
    const auto& far = terrain.farChunks();
    ASSERT_EQ(far.size(), near.size()) << "resolution " << resolution;
    for (std::size_t c = 0; c < near.size(); ++c) {
      const auto each = [](const engine::Mesh& m, auto&& f) {
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
          f(m.positions[m.indices[i]], m.positions[m.indices[i + 1]], m.positions[m.indices[i + 2]]);
      };
      float nearArea = 0.f, farArea = 0.f;
      std::size_t farSurface = 0;
      vec3 lo(1e30f), hi(-1e30f);
      each(*near[c], [&](vec3 a, vec3 b, vec3 d) {
        nearArea += glm::cross(b - a, d - a).y / 2.f;
        lo = glm::min(lo, glm::min(a, glm::min(b, d)));
        hi = glm::max(hi, glm::max(a, glm::max(b, d)));
      });
      const vec3 mid = (lo + hi) / 2.f;
      each(*far[c], [&](vec3 a, vec3 b, vec3 d) {
        const vec3 normal = glm::cross(b - a, d - a);
        if (normal.y > 1e-4f) {  // the ground
          farArea += normal.y / 2.f;
          ++farSurface;
          for (vec3 p : {a, b, d}) EXPECT_NEAR(p.y, terrain.heightField->heightAt(p.x, p.z), 1e-3f);
        } else {  // the skirt
          const vec3 out = (a + b + d) / 3.f - mid;
          EXPECT_GT(normal.x * out.x + normal.z * out.z, 0.f) << "faces out, chunk " << c;
        }
      });
      EXPECT_NEAR(farArea, nearArea, 1e-3f * nearArea) << "chunk " << c << ", resolution " << resolution;
      if (near[c]->indices.size() > 6) {
        EXPECT_LT(farSurface * 3, near[c]->indices.size()) << "fewer triangles";
      }
    }
  }
}

TEST(RenderScreenMapping, TheReferenceScreenFitsTheWindowCentred) {
  const struct {
    vec2 window;
    float scale;
    vec2 offset;
  } cases[] = {{{1280, 720}, 1.f, {0, 0}},
               {{1920, 1080}, 1.5f, {0, 0}},
               {{1280, 1024}, 1.f, {0, 152}},  // taller: bands above and below
               {{2560, 720}, 1.f, {640, 0}},   // wider: bands left and right
               {{640, 360}, 0.5f, {0, 0}}};
  for (const auto& c : cases) {
    // The scale is the smaller of width / 1280 and height / 720, and what is left over is split
    // evenly. For 1280 × 1024 that is min(1, 1.42) = 1, with (1024 - 720) / 2 = 152 above and
    // below.
    const auto m = engine::ScreenMapping::fit(c.window);
    EXPECT_FLOAT_EQ(m.scale, c.scale) << c.window.x << "x" << c.window.y;
    EXPECT_EQ(m.offset, c.offset) << c.window.x << "x" << c.window.y;
    const vec2 p(321.f, 123.f);
    // Going to the window and back must return the same point, so offset and scale have to be
    // undone in reverse order.
    EXPECT_NEAR(glm::distance(m.toReference(m.toWindow(p)), p), 0.f, 1e-3f);
  }
}

TEST(RenderFrameTimes, PercentilesAreNearestRank) {
  engine::FrameTimes none;
  // With no samples the answer is 0, not an error.
  EXPECT_EQ(none.percentile(0.5f), 0.f);
  engine::FrameTimes t;
  // Added from the largest down, so the result cannot depend on samples arriving in order. With
  // the values 1 to 100, the nearest rank for 0.95 is the 95th smallest, which is 95.
  for (int ms = 100; ms >= 1; --ms) t.add(float(ms));
  EXPECT_EQ(t.percentile(0.5f), 50.f);
  EXPECT_EQ(t.percentile(0.95f), 95.f);
  EXPECT_EQ(t.percentile(0.99f), 99.f);
  EXPECT_EQ(t.percentile(1.f), 100.f);
  // A share of 0 would give rank 0, which does not exist, so the smallest sample is returned.
  EXPECT_EQ(t.percentile(0.f), 1.f);
}

}  // namespace
