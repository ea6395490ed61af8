/*
 * Finds what a point hits by walking the visible widgets backwards, so the one drawn last is tried
 * first, and a tap presses the button found.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"

namespace engine {
namespace {

template <class G>
bool shows(const SceneObject& o) {
  const G* g = o.getComponent<G>();
  return g && g->enabled();
}

}  // namespace

std::vector<Widget*> visibleWidgets() {
  std::vector<Widget*> out;
  Runtime::current().forEachObject([&](SceneObject& o) {
    if (Widget* w = o.getComponent<Widget>(); w && w->visible()) out.push_back(w);
  });
  return out;
}

Button* buttonAt(vec2 point) { return buttonAt(point, visibleWidgets()); }

Button* buttonAt(vec2 point, const std::vector<Widget*>& drawn) {
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const SceneObject& o = (*it)->gameObject();
    // A widget without an enabled panel, image or button lets the point through.
    if (!(shows<Panel>(o) || shows<Image>(o) || shows<Button>(o)) || !(*it)->rect().contains(point)) continue;
    // The search ends at this widget even when no button is found, so a plain panel blocks buttons
    // beneath it.
    return o.getComponentInParent<Button>();
  }
  return nullptr;
}

bool tap(vec2 point) {
  Button* button = buttonAt(point);
  return button && button->press();
}

}  // namespace engine
