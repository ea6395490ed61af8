#include "engine/ui/Widget.h"

#include "engine/ui/EnabledList.h"

namespace engine {
namespace {
EnabledList<Widget>& enabledWidgets() {
  // Never destroyed: a host torn down at exit still switches its widgets off into it.
  static auto* list = new EnabledList<Widget>(EnabledList<Widget>::Count::FirstOnObject);
  return *list;
}
}  // namespace

Rect Widget::rect() const {
  const Rect parent = rectOf(gameObject().parent());
  // Directly on the screen, the default anchor, pivot and size give the point (640, 360) and a
  // rect starting at (590, 310).
  const vec2 pivotPoint = parent.min + anchor * parent.size + position + animatedOffset;
  return {pivotPoint - pivot * size, size};
}

bool Widget::visible() const { return enabled() && gameObject().activeInHierarchy(); }

Rect Widget::rectOf(const SceneObject* object) {
  for (; object; object = object->parent())
    if (const Widget* w = object->getComponent<Widget>()) return w->rect();
  return screenRect();
}

std::vector<Widget*> Widget::enabledInSceneOrder() { return enabledWidgets().inSceneOrder(); }
void Widget::OnEnable() { enabledWidgets().add(*this); }
void Widget::OnDisable() { enabledWidgets().remove(*this); }

void Widget::reflect(TypeBuilder<Widget>& t) {
  SR_FIELD(t, anchor); SR_FIELD(t, pivot); SR_FIELD(t, position);
  SR_FIELD(t, size); SR_FIELD(t, animatedOffset);
}

}  // namespace engine
