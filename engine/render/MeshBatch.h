#pragma once
// Static scenery drawn in few calls. At Start the enabled renderers on active objects under this
// one are merged into meshes of its own, one per material and square region of the ground, and
// switched off: a wood of a hundred trees becomes a handful of draws, and a shadow cast by one
// region stays there. Far away a region is drawn with its members' cheaper far models. What is
// merged must not move afterwards (its colliders may stay).
#include "engine/core/Reflection.h"

namespace engine {

class MeshBatch : public Component {
  SR_COMPONENT(MeshBatch)
 public:
  float regionSize = 25.f;  // metres a side of the regions merged together
  // Metres from a region's bounds past which it is drawn with its members' far models, for
  // those that have one (see FarModels.h); a member's drawDistance is the region's if all have one.
  float farFrom = 50.f;

  void Start() override;
  int batches() const { return batches_; }  // merged meshes made

  static void reflect(TypeBuilder<MeshBatch>& t);

 private:
  int batches_ = 0;
};

}  // namespace engine
