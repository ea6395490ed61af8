#pragma once
// Where a piece of user interface sits on the screen. The screen is a 1280 × 720 reference area
// (origin top left, +y down) that the front end scales to the window; a widget's rect is placed
// within the rect of its nearest ancestor carrying a widget, or within the screen.
//
// The pictures drawn in that rect are the other components on the same object (Panel, Image,
// Text, Button, Slider); children draw after, so on top of, their parents.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/Rect.h"

namespace engine {

inline constexpr float kReferenceWidth = 1280.f, kReferenceHeight = 720.f;
inline Rect screenRect() { return {vec2(0.f), vec2(kReferenceWidth, kReferenceHeight)}; }

class Widget : public Component {
  SR_COMPONENT(Widget)
 public:
  vec2 anchor{0.5f};         // the point of the parent's rect it hangs from, 0..1 each way
  vec2 pivot{0.5f};          // the point of its own rect placed at anchor + position, 0..1 each way
  vec2 position{0.f};        // reference pixels from the anchor to the pivot
  vec2 size{100.f};          // reference pixels
  vec2 animatedOffset{0.f};  // added to position by an Animator's clips; the rest position stays

  // Its rect on the screen, through every ancestor widget.
  Rect rect() const;
  // Active in the hierarchy and enabled: drawn, and able to catch points.
  bool visible() const;
  bool hitTest(vec2 point) const { return visible() && rect().contains(point); }

  // An object's rect: its widget's, or its parent's when it has none; the screen for null.
  static Rect rectOf(const SceneObject* object);
  // Every widget enabled in an active hierarchy (each object's first), in scene order.
  static std::vector<Widget*> enabledInSceneOrder();

  void OnEnable() override;
  void OnDisable() override;

  static void reflect(TypeBuilder<Widget>& t);
};

}  // namespace engine
