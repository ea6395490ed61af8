#include "engine/scene/SceneValidation.h"

#include <cassert>

#include "engine/scene/BuildList.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

void validateInto(const std::filesystem::path& content, int buildIndex, const ValidationPrepare& prepare,
                  Problems& problems) {
  assert(!hasContext() && "validation loads into a context of its own");
  Context context;
  context.setContentRoot(content);
  if (prepare) prepare(context);
  SceneManager& scenes = context.make<SceneManager>();
  std::string error;
  if (!scenes.loadNow(buildIndex, &error)) return problems.add("build index " + std::to_string(buildIndex), error);
  context.runtime().forEachObject([&](SceneObject& o) {
    for (Component* c : std::vector<Component*>(o.components())) validateComponent(*c, problems);
  });
}

}  // namespace

Problems validateScene(const std::filesystem::path& content, int buildIndex, const ValidationPrepare& prepare) {
  Problems problems;
  validateInto(content, buildIndex, prepare, problems);
  return problems;
}

Problems validateBuild(const std::filesystem::path& content, const ValidationPrepare& prepare) {
  Problems problems;
  try {
    const BuildList list = BuildList::read(content);
    for (std::size_t i = 0; i < list.scenes.size(); ++i) validateInto(content, int(i), prepare, problems);
  } catch (const SceneError& e) {
    problems.add("build list", e.what());
  }
  return problems;
}

}  // namespace engine
