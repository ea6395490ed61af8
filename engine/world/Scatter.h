#pragma once
// Scenery scattered over a terrain: `count` copies of the meshes named, at seeded spots on wild
// ground (off the roads and flat places of its height field, on gentle slopes), each turned and
// sized at random, with a trunk's collider so trucks cannot drive through them. Made at Awake as
// children, so a MeshBatch on this object merges them at Start. Its own seed: the game's random
// numbers are left alone.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class Scatter : public Component {
  SR_COMPONENT(Scatter)
 public:
  Handle<SceneObject> terrain;      // the object whose Terrain they stand on
  std::vector<std::string> meshes;  // asset names, picked in turn: "models/tree", "models/rock"
  int count = 0;
  int seed = 1;
  float minScale = 0.8f, maxScale = 1.3f;
  float maxSlope = 20.f;                     // degrees
  float colliderRadius = 0.35f, colliderHeight = 3.f;  // at scale 1; a radius of 0: none
  bool castShadows = true;
  std::vector<vec3> clearings;  // (x, z, radius) in the terrain's frame: kept free (a herd's pasture)

  void Awake() override;

  // Every Scatter's count is multiplied by it as it wakes: the benchmark's denser scenery.
  static inline float density = 1.f;
  // Small things (under this radius, in metres) are lost in the haze past kSmallDrawDistance.
  static constexpr float kSmallRadius = 2.4f, kSmallDrawDistance = 170.f;

  static void reflect(TypeBuilder<Scatter>& t);
};

}  // namespace engine
