#pragma once
// The mouse and fingers on the widgets: a press and release on the same button presses it as a
// tap does (it looks held in between), a press anywhere grabs the carousels and a drag scrolls
// them, and drags, the wheel and pinches give the "Mouse X", "Mouse Y" and "Mouse ScrollWheel"
// axes. A press on the widget that driving controls name as their `steeringWheel` turns their
// `wheelAngle` with the pointer round the wheel's centre and holds `wheelHeld` until release.
#include <SDL.h>
#include <map>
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

  // Window pixels to the reference screen, and the window's size for touch positions.
  void setWindow(vec2 windowSize) {
    window_ = windowSize;
    mapping_ = ScreenMapping::fit(windowSize);
  }
  const ScreenMapping& mapping() const { return mapping_; }

  // One SDL event; true when it was the pointer's (mouse button, motion, wheel, finger).
  bool handle(const SDL_Event& event);
  // This frame's axes into engine::Input; they start again from zero.
  void flushAxes();

  // The pointer in reference pixels, in the same terms as the events above.
  void press(vec2 point);
  void move(vec2 point);
  void release(vec2 point);
  bool down() const { return down_; }

 private:
  void grabWheel(vec2 point);
  void turnWheel(vec2 point);
  void releaseWheel();
  void pinch();

  ScreenMapping mapping_;
  vec2 window_{kReferenceWidth, kReferenceHeight};
  bool down_ = false;
  vec2 last_{0.f};
  Handle<Button> held_;
  std::vector<Handle<Carousel>> carousels_;
  Handle<Component> wheelControls_;  // the driving controls whose wheel is held
  vec2 wheelCentre_{0.f};
  float wheelLastAngle_ = 0.f, wheelAngle_ = 0.f;
  std::map<SDL_FingerID, vec2> fingers_;  // reference pixels
  float pinchDistance_ = 0.f;
  SDL_FingerID pointerFinger_ = -1;  // the finger that acts as the pointer
  float axisX_ = 0.f, axisY_ = 0.f, scroll_ = 0.f;
};

}  // namespace engine
