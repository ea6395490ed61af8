#pragma once
// The road's hazards, built like the other models and put into Assets: "models/mine" (half
// sunk, on a patch of dug earth), "models/mine_sign" (a red warning diamond on a post),
// "models/launcher" (a launcher trailer, its rail along +Z), "models/missile" (pointing +Z),
// "models/barrier_post" (the gate's post with the arm's pivot at y = 1) and "models/barrier_arm"
// (7 m of red and white stripes along +X from its pivot).
#include <string>
#include <vector>

namespace engine {

void registerHazardMeshes();
const std::vector<std::string>& hazardMeshNames();

}  // namespace engine
