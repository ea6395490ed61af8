#pragma once
// The navmeshes shipped with the levels: content/navmesh/level<N>.nav, baked by
// `supplyrun bake-navmesh` when tools/levelgen makes the levels. A level starts on its file when
// the file was baked from the geometry the level loads with, and bakes as before when not.
#include <filesystem>
#include <iosfwd>

#include "app/LaunchOptions.h"
#include "engine/core/Reflection.h"

namespace engine {
class Runtime;
}

namespace app {

// content/navmesh/level<N>.nav under `content`.
std::filesystem::path shippedNavMeshFile(const std::filesystem::path& content, int level);
// The file of the level switched on in the live scene; empty in a scene of no level.
std::filesystem::path shippedNavMeshFile(const engine::Runtime& rt);

// Starts every level as a player does and writes its navmesh as shipped (`check`: writes
// nothing, names each level whose file is missing, stale, corrupt or of a wrong version).
engine::Problems bakeShippedNavMeshes(const LaunchOptions& options, bool check, std::ostream& out);

}  // namespace app
