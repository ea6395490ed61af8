#pragma once
// The mouse and fingers on the widgets. Each contact (the mouse, every finger) works alone: a
// press and release on the same button presses it as a tap does (it looks held in between, so
// a pedal is held down), and a press on the widget that driving controls name as their
// `steeringWheel` turns their `wheelAngle` round the wheel's centre, holding `wheelHeld` until
// release. The first contact down is also the pointer: it grabs and drags the carousels and
// its drags give the "Mouse X" and "Mouse Y" axes; the mouse wheel and two fingers pinching
// give "Mouse ScrollWheel".
#include <SDL.h>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/ui/ScreenMapping.h"

namespace engine {

class Button;
class Carousel;
class Component;

class PointerInput {
 public:
  // Axis units: 0.1 per reference pixel dragged (Mouse Y up is positive), 0.1 per wheel notch,
  // and 0.01 per reference pixel two fingers spread apart.
  static constexpr float kDragAxisPerPixel = 0.1f, kScrollPerNotch = 0.1f, kPinchPerPixel = 0.01f;
  using ContactId = std::int64_t;
  static constexpr ContactId kMouse = -1;  // fingers go by their SDL finger ids

  // Window pixels to the reference screen, and the window's size for touch positions.
  void setWindow(vec2 windowSize) {
    window_ = windowSize;
    mapping_ = ScreenMapping::fit(windowSize);
  }
  const ScreenMapping& mapping() const { return mapping_; }

  // One SDL event; true when it was the pointer's (mouse button, motion, wheel, finger).
  bool handle(const SDL_Event& event);
  // This frame's axes into engine::Input (they start again from zero), and where the mouse is.
  void flushAxes();

  // A contact in reference pixels, in the same terms as the events above.
  void press(ContactId id, vec2 point);
  void move(ContactId id, vec2 point);
  void release(ContactId id, vec2 point);
  bool down() const { return !contacts_.empty(); }

 private:
  struct Wheel {
    Handle<Component> controls;  // the driving controls whose wheel this contact holds
    vec2 centre{0.f};
    float lastAngle = 0.f, angle = 0.f;
  };
  struct Contact {
    vec2 last{0.f};
    Handle<Button> held;
    std::optional<Wheel> wheel;
  };
  static std::optional<Wheel> grabWheel(vec2 point);
  static void turnWheel(Wheel& wheel, vec2 point);
  void pinch();

  ScreenMapping mapping_;
  vec2 window_{kReferenceWidth, kReferenceHeight};
  std::map<ContactId, Contact> contacts_;
  std::optional<ContactId> pointer_;  // the first contact down, while it stays down
  std::vector<Handle<Carousel>> carousels_;
  float pinchDistance_ = 0.f;
  float axisX_ = 0.f, axisY_ = 0.f, scroll_ = 0.f;
};

}  // namespace engine
