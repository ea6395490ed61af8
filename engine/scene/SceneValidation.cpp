#include "engine/scene/SceneValidation.h"

#include <cassert>

#include "engine/scene/BuildList.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

void validateInto(int buildIndex, const std::function<void(Runtime&)>& prepare, Problems& problems) {
  assert(!Runtime::exists() && "validation loads into a runtime of its own");
  Runtime rt;
  if (prepare) prepare(rt);
  SceneManager scenes;
  std::string error;
  if (!scenes.loadNow(buildIndex, &error)) return problems.add("build index " + std::to_string(buildIndex), error);
  rt.forEachObject([&](SceneObject& o) {
    for (Component* c : std::vector<Component*>(o.components())) validateComponent(*c, problems);
  });
}

}  // namespace

Problems validateScene(int buildIndex, const std::function<void(Runtime&)>& prepare) {
  Problems problems;
  validateInto(buildIndex, prepare, problems);
  return problems;
}

Problems validateBuild(const std::function<void(Runtime&)>& prepare) {
  Problems problems;
  try {
    const BuildList list = BuildList::read();
    for (std::size_t i = 0; i < list.scenes.size(); ++i) validateInto(int(i), prepare, problems);
  } catch (const SceneError& e) {
    problems.add("build list", e.what());
  }
  return problems;
}

}  // namespace engine
