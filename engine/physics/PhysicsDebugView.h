#pragma once
// Colliders and triggers as coloured world-space line segments, for the front end to draw.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ColliderKind { Static, Moving, Dynamic, Sleeping, Trigger };

struct DebugLine {
  vec3 from{0.f}, to{0.f};
  ColliderKind kind = ColliderKind::Static;
};

struct PhysicsDebugView {
  std::vector<DebugLine> lines;
  static vec4 colorOf(ColliderKind kind);
};

}  // namespace engine
