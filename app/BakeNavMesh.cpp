#include <iostream>

#include "app/Modes.h"
#include "app/ShippedNavMesh.h"

namespace app {

// `supplyrun bake-navmesh [--check]`: the levels' navmeshes baked into the content, or checked.
int runBakeNavMesh(const LaunchOptions& options, bool check) {
  const engine::Problems problems = bakeShippedNavMeshes(options, check, std::cout);
  for (const std::string& line : problems.lines()) std::cerr << line << '\n';
  return problems.empty() ? 0 : 1;
}

}  // namespace app
