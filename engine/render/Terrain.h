#pragma once
// Draws a height field (the same asset the physics TerrainCollider stands on) from its object's
// position, local (0, 0) to size on X and Z, coloured per vertex: patches of grass, dry grass
// and bare dirt off the roads, gravel and rock on the steep sides, and the roads' dirt with
// darker wheel tracks and lighter worn edges. No texture: software GL draws it at one colour's cost.
#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

class Terrain : public Component {
  SR_COMPONENT(Terrain)
 public:
  std::shared_ptr<HeightField> heightField;
  std::shared_ptr<Material> material;  // tints the shading; none: white
  vec3 grassColor{0.42f, 0.55f, 0.27f};
  vec3 dirtColor{0.55f, 0.45f, 0.32f};
  vec3 rockColor{0.5f, 0.48f, 0.45f};
  vec3 dryGrassColor{0.56f, 0.56f, 0.32f};
  vec3 gravelColor{0.56f, 0.53f, 0.48f};
  vec3 rutColor{0.4f, 0.32f, 0.23f};   // the wheel tracks along a road
  vec3 edgeColor{0.62f, 0.55f, 0.42f};  // a road's worn edges, where grass gives out
  float patchSize = 40;      // metres across a patch of dry grass
  float dryShare = 0.35f;    // of the wild ground that is dry grass, 0..1
  float dirtShare = 0.08f;   // of the wild ground that is bare dirt
  float rutOffset = 0.95f;   // metres from a road's centre to each wheel track
  float rutWidth = 0.8f;     // metres across a track
  float speckle = 0.1f;      // how much each vertex's shade varies, 0..1
  // Our hills are gentle and fill the whole shadow map: casting them would cost more than the
  // shadows they throw. They always receive the shadows of what stands on them.
  bool castShadows = false;

  // The drawn mesh, built once per height field with the colours above in its vertices.
  const std::shared_ptr<Mesh>& mesh();
  // The same ground cut into square pieces of `kChunkCells` cells a side, so that what is out
  // of view is not drawn. Together they hold every triangle of mesh() once.
  static constexpr int kChunkCells = 32;
  // Each chunk's triangles are listed in square parts of this many cells a side (see Mesh::parts).
  static constexpr int kPartCells = 2;
  const std::vector<std::shared_ptr<Mesh>>& chunks();
  // The same chunks, in the same order, keeping every `kFarStep`-th vertex: ground in the haze
  // (past `kFarFrom` metres to a chunk's bounds) drawn in a quarter of the triangles. A skirt
  // hangs `kSkirtDepth` metres down each edge over the cracks where it meets a finer neighbour.
  static constexpr int kFarStep = 2;
  static constexpr float kFarFrom = 100.f, kSkirtDepth = 3.f;
  const std::vector<std::shared_ptr<Mesh>>& farChunks();

  void OnEnable() override { RenderRegistry::terrains().add(*this); }
  void OnDisable() override { RenderRegistry::terrains().remove(*this); }

  static void reflect(TypeBuilder<Terrain>& t);

 private:
  // One vertex's colour: `height` 0..1 over the field, `worn` its wear, `fromRoad` metres to a road's centre.
  vec3 groundColor(vec3 at, float up, float height, float worn, float fromRoad) const;

  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Mesh>> chunks_, farChunks_;
  const HeightField* builtFrom_ = nullptr;
};

}  // namespace engine
