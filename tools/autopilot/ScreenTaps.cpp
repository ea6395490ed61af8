#include "tools/autopilot/ScreenTaps.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

namespace tools::taps {
// Depth first, a parent before its children: of several matching buttons the first met wins.
engine::Button* find(engine::SceneObject* root, const std::string& method, int argument) {
  if (!root) return nullptr;
  if (auto* b = root->getComponent<engine::Button>(); b && b->method == method && b->argument == argument) return b;
  for (engine::SceneObject* child : root->children())
    if (engine::Button* b = find(child, method, argument)) return b;
  return nullptr;
}

bool tap(engine::Button& button) { return button.press(); }

bool tap(const std::string& path) {
  engine::SceneObject* o = engine::context().runtime().findPath(path);
  engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
  return b && tap(*b);
}


}  // namespace tools::taps
