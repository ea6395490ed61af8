#include <iostream>

#include "app/LevelChecks.h"
#include "app/Modes.h"
#include "app/ShippedNavMesh.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneValidation.h"

namespace app {

namespace {

// Scene by scene, so each problem names its file as well as its object path.
engine::Problems validateScenes(const std::filesystem::path& content) {
  engine::Problems problems;
  try {
    const engine::BuildList list = engine::BuildList::read(content);
    for (std::size_t i = 0; i < list.scenes.size(); ++i) {
      const engine::Problems found = engine::validateScene(content, int(i), GameHost::prepareToCheck);
      for (const std::string& line : found.lines()) problems.add("content/" + list.scenes[i], line);
    }
  } catch (const engine::SceneError&) {
    problems = engine::validateBuild(content, GameHost::prepareToCheck);  // tells what is wrong with the build list
  }
  return problems;
}

}  // namespace

// Checks every scene of the build, then proves every level (see LevelChecks.h); prints each
// level's route and checks, and each problem with its object path.
int runValidate(const LaunchOptions& options) {
  GameHost::registerTypes();
  engine::Problems problems = validateScenes(GameHost::findContent(options.contentDir));
  // Once every scene loads; the level checks play the level in a host with systems of its own.
  if (problems.empty()) problems = checkLevels(options, std::cout);
  if (problems.empty()) problems = bakeShippedNavMeshes(options, true, std::cout);
  for (const std::string& line : problems.lines()) std::cout << line << '\n';
  std::cout << (problems.empty() ? "every scene and level is valid\n" : std::to_string(problems.lines().size()) + " problem(s)\n");
  return problems.empty() ? 0 : 1;
}

}  // namespace app
