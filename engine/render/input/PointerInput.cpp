#include "engine/render/input/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Writes a field through the component's table, as the driver does.
void setField(Component& c, const char* name, const json& value) {
  // A field that is missing or read-only is passed over silently, so callers needn't test for it.
  if (const FieldInfo* f = c.type().field(name); f && !f->readOnly) f->set(c.type().self(&c), value, Runtime::current().refs());
}

float getFloat(const Component& c, const char* name, float otherwise) {
  const FieldInfo* f = c.type().field(name);
  if (!f) return otherwise;
  const json v = f->get(c.type().self(const_cast<Component*>(&c)), Runtime::current().refs());
  return v.is_number() ? v.get<float>() : otherwise;
}

// Clockwise from the top, in degrees: how a wheel under the pointer turns.
float angleAround(vec2 centre, vec2 point) {
  // Screen y grows downwards, hence the minus: a point straight above the centre gives 0, one to
  // its right 90, one below 180 and one to its left -90.
  const vec2 d = point - centre;
  return glm::degrees(std::atan2(d.x, -d.y));
}

}  // namespace

bool PointerInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN) press(mapping_.toReference(vec2(float(e.button.x), float(e.button.y))));
      else release(mapping_.toReference(vec2(float(e.button.x), float(e.button.y))));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) move(mapping_.toReference(vec2(float(e.motion.x), float(e.motion.y))));
      return true;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID)
        scroll_ += float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * kScrollPerNotch;
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const vec2 p = mapping_.toReference(vec2(e.tfinger.x, e.tfinger.y) * window_);
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      else fingers_[e.tfinger.fingerId] = p;
      if (e.type == SDL_FINGERDOWN && fingers_.size() == 1) {
        pointerFinger_ = e.tfinger.fingerId;
        press(p);
      } else if (e.tfinger.fingerId == pointerFinger_) {
        if (e.type == SDL_FINGERUP) {
          release(p);
          pointerFinger_ = -1;
        } else {
          move(p);
        }
      }
      pinch();
      return true;
    }
    default:
      return false;
  }
}

void PointerInput::pinch() {
  if (fingers_.size() != 2) {
    pinchDistance_ = 0.f;
    return;
  }
  const float d = glm::distance(fingers_.begin()->second, std::next(fingers_.begin())->second);
  if (pinchDistance_ > 0.f) scroll_ += (d - pinchDistance_) * kPinchPerPixel;
  pinchDistance_ = d;
}

void PointerInput::press(vec2 point) {
  down_ = true;
  last_ = point;
  if (Button* b = buttonAt(point); b && b->enabled() && b->pressable) {
    b->held = true;
    held_ = b;
  }
  carousels_.clear();
  Runtime::current().forEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (Carousel* c : o.getComponents<Carousel>())
      if (c->enabled()) carousels_.emplace_back(c);
  });
  for (const Handle<Carousel>& c : carousels_) c->beginDrag();
  grabWheel(point);
}

void PointerInput::grabWheel(vec2 point) {
  wheelControls_.reset();
  const Runtime& rt = Runtime::current();
  rt.forEachObject([&](SceneObject& o) {
    if (wheelControls_ || !o.activeInHierarchy()) return;
    for (Component* c : o.components()) {
      const FieldInfo* wheelField = c->type().field("steeringWheel");
      if (!c->enabled() || !wheelField || !c->type().field("wheelAngle")) continue;
      const json path = wheelField->get(c->type().self(c), rt.refs());
      SceneObject* wheel = path.is_string() ? rt.findPath(path.get<std::string>()) : nullptr;
      const Widget* w = wheel ? wheel->getComponent<Widget>() : nullptr;
      if (!w || !w->hitTest(point)) continue;
      wheelControls_ = Handle<Component>(c);
      wheelCentre_ = w->rect().center();
      wheelLastAngle_ = angleAround(wheelCentre_, point);
      wheelAngle_ = getFloat(*c, "wheelAngle", 0.f);
      setField(*c, "wheelHeld", true);
      return;
    }
  });
}

void PointerInput::turnWheel(vec2 point) {
  Component* c = wheelControls_.get();
  if (!c) return;
  const float now = angleAround(wheelCentre_, point);
  float turn = now - wheelLastAngle_;
  turn -= 360.f * std::round(turn / 360.f);  // the short way round since the last move
  wheelLastAngle_ = now;
  const float lock = getFloat(*c, "wheelLock", 180.f);
  wheelAngle_ = std::clamp(wheelAngle_ + turn, -lock, lock);
  setField(*c, "wheelAngle", wheelAngle_);
}

void PointerInput::releaseWheel() {
  if (Component* c = wheelControls_.get()) setField(*c, "wheelHeld", false);
  wheelControls_.reset();
}

void PointerInput::move(vec2 point) {
  const vec2 delta = point - last_;
  last_ = point;
  if (!down_) return;
  axisX_ += delta.x * kDragAxisPerPixel;
  axisY_ -= delta.y * kDragAxisPerPixel;
  for (const Handle<Carousel>& c : carousels_)
    if (c) c->drag(delta.x);
  turnWheel(point);
}

void PointerInput::release(vec2 point) {
  if (!down_) return;
  move(point);
  down_ = false;
  for (const Handle<Carousel>& c : carousels_)
    if (c) c->endDrag();
  carousels_.clear();
  releaseWheel();
  if (Button* b = held_.get()) {
    b->held = false;
    held_.reset();
    // A tap: released over the button it went down on.
    if (buttonAt(point) == b) b->press();
  }
}

void PointerInput::flushAxes() {
  Input::setAxes(axisX_, axisY_, scroll_);
  axisX_ = axisY_ = scroll_ = 0.f;
}

}  // namespace engine
