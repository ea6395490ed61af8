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
  return Widget::enabledInSceneOrder();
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

TapTargets::TapTargets(const std::vector<Widget*>& drawn) {
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const SceneObject& o = (*it)->gameObject();
    if (shows<Panel>(o) || shows<Image>(o) || shows<Button>(o)) topFirst_.push_back({(*it)->rect(), &o});
  }
}

Button* TapTargets::at(vec2 point) const {
  for (const Catcher& c : topFirst_)
    if (c.rect.contains(point)) return c.object->getComponentInParent<Button>();
  return nullptr;
}

bool tap(vec2 point) {
  Button* button = buttonAt(point);
  return button && button->press();
}

}  // namespace engine
