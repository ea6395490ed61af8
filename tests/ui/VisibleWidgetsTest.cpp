// The widgets on screen are kept in a list as they are switched on and off rather than found by
// walking the scene: whatever switches them, the list is what a walk of the scene finds.
#include <random>

#include "UiFixture.h"
#include "engine/ui/Screen.h"

namespace {

// What is drawn, by its definition: every enabled widget in an active hierarchy, in scene order.
std::vector<engine::Widget*> walkedWidgets(engine::Runtime& rt) {
  std::vector<engine::Widget*> out;
  rt.forEachObject([&](engine::SceneObject& o) {
    if (auto* w = o.getComponent<engine::Widget>(); w && w->visible()) out.push_back(w);
  });
  return out;
}

class VisibleWidgets : public test::UiTest {};

TEST_F(VisibleWidgets, FollowSwitchingObjectsAndWidgetsOnAndOffInSceneOrder) {
  // Two panels of rows of buttons, and things with no widget between.
  std::vector<engine::SceneObject*> objects;
  for (int panel = 0; panel < 2; ++panel) {
    engine::SceneObject& p = widget("Panel" + std::to_string(panel), nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    objects.push_back(&p);
    engine::SceneObject& group = rt.createObject("Group", &p);
    objects.push_back(&group);
    for (int row = 0; row < 4; ++row)
      objects.push_back(&widget("Row" + std::to_string(row), row % 2 ? &group : &p, {0.5f, 0}, {0.5f, 0}, {0, 60.f * row}, {200, 50}));
  }
  std::mt19937 random(7);
  for (int step = 0; step < 300; ++step) {
    engine::SceneObject* o = objects[random() % objects.size()];
    engine::Widget* w = o->getComponent<engine::Widget>();
    switch (random() % 5) {
      case 0: o->setActive(!o->activeSelf()); break;
      case 1:
        if (w) w->setEnabled(!w->enabled());
        break;
      case 2: objects.push_back(&widget("Late", o, {0, 0}, {0, 0}, {0, 0}, {10, 10})); break;
      case 3:  // a widget that goes away, with its object
        if (o->parent() && o->childCount() == 0) {
          std::erase(objects, o);
          rt.destroy(*o);
          rt.frame(1.f / 60);
        }
        break;
      default: o->setActive(true);
    }
    ASSERT_EQ(engine::visibleWidgets(), walkedWidgets(rt)) << "after step " << step;
  }
}

}  // namespace
