#pragma once
// The live scene's static colliders as navmesh geometry, sorted by NavSurface (see there).
// Main thread only; cheap: it copies triangles and bakes nothing.
#include "engine/nav/NavGeometry.h"

namespace engine {

class Runtime;

NavGeometry gatherSceneGeometry(const Runtime& runtime);

}  // namespace engine
