/*
 * Places widgets by mutual recursion: rect asks rectOf for the parent's rect, and rectOf climbs to
 * the nearest widget and calls its rect, until no ancestor is left and the screen ends the chain.
 */
#include "engine/ui/Widget.h"

namespace engine {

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

void Widget::reflect(TypeBuilder<Widget>& t) {
  t.field("anchor", &Widget::anchor).field("pivot", &Widget::pivot).field("position", &Widget::position);
  t.field("size", &Widget::size).field("animatedOffset", &Widget::animatedOffset);
}

}  // namespace engine
