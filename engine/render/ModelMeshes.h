#pragma once
// Our own low-poly models, built in code from boxes, cylinders and spheres with vertex colours,
// and put into Assets so scene files name them: "models/truck", "models/barrel",
// "models/crate", "models/sandbags", "models/tent", "models/barracks", "models/tree",
// "models/rock", "models/marker", "models/animal", "models/gate", "models/pine", "models/acacia",
// "models/bush", "models/fence", "models/watchtower", "models/flag".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mesh.h"

namespace engine {

void registerModelMeshes();
const std::vector<std::string>& modelMeshNames();
std::shared_ptr<Mesh> buildTruckMesh(vec4 bodyColor);  // 7 m long along +Z, wheels on y = 0

}  // namespace engine
