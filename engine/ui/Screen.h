#pragma once
// The user interface as the front end and the driver see it: what is drawn, back to front, and
// which button a tap at a point of the reference screen lands on.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace engine {

// Every visible widget of the scene, parents before their children, in scene order.
std::vector<Widget*> visibleWidgets();

// The button under a point: the topmost visible widget with a panel, image or button catches
// the point, and its own button, or its nearest ancestor's, takes it. Null when none does.
Button* buttonAt(vec2 point);
// The same among widgets already gathered by visibleWidgets(), for many points at once.
Button* buttonAt(vec2 point, const std::vector<Widget*>& drawn);

// What taps would land on, gathered once for many points (the focus asks at every button):
// the same answers as buttonAt among the same widgets.
class TapTargets {
 public:
  explicit TapTargets(const std::vector<Widget*>& drawn);
  Button* at(vec2 point) const;

 private:
  struct Catcher {
    Rect rect;
    const SceneObject* object;
  };
  std::vector<Catcher> topFirst_;  // the widgets that catch points: a panel, image or button shows
};

// A tap at a point: presses the button there; returns whether one was pressed.
bool tap(vec2 point);

}  // namespace engine
