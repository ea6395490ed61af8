#include "engine/input/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Writes a field through the component's table, as the driver does.
void setField(Component& c, const char* name, const json& value) {
  if (const FieldInfo* f = c.type().field(name); f && !f->readOnly) f->set(c.type().self(&c), value, context().runtime().refs());
}

float getFloat(Component& c, const char* name, float otherwise) {
  const FieldInfo* f = c.type().field(name);
  if (!f) return otherwise;
  const json v = f->get(c.type().self(&c), context().runtime().refs());
  return v.is_number() ? v.get<float>() : otherwise;
}

// Clockwise from the top, in degrees: how a wheel under the pointer turns.
float angleAround(vec2 centre, vec2 point) {
  const vec2 d = point - centre;
  return glm::degrees(std::atan2(d.x, -d.y));
}

}  // namespace

bool PointerInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const vec2 p = mapping_.toReference(vec2(float(e.button.x), float(e.button.y)));
      if (e.type == SDL_MOUSEBUTTONDOWN) press(kMouse, p);
      else release(kMouse, p);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) move(kMouse, mapping_.toReference(vec2(float(e.motion.x), float(e.motion.y))));
      return true;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID)
        scroll_ += float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * kScrollPerNotch;
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const vec2 p = mapping_.toReference(vec2(e.tfinger.x, e.tfinger.y) * window_);
      const auto id = ContactId(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) press(id, p);
      else if (e.type == SDL_FINGERMOTION) move(id, p);
      else release(id, p);
      pinch();
      return true;
    }
    default:
      return false;
  }
}

void PointerInput::pinch() {
  std::vector<vec2> fingers;
  for (const auto& [id, c] : contacts_)
    if (id != kMouse) fingers.push_back(c.last);
  if (fingers.size() != 2) {
    pinchDistance_ = 0.f;
    return;
  }
  const float d = glm::distance(fingers[0], fingers[1]);
  if (pinchDistance_ > 0.f) scroll_ += (d - pinchDistance_) * kPinchPerPixel;
  pinchDistance_ = d;
}

void PointerInput::press(ContactId id, vec2 point) {
  if (contacts_.count(id)) release(id, point);  // a lost release: start afresh
  Contact& c = contacts_[id];
  c.last = point;
  Focus::pointerUsed();
  if (Button* b = buttonAt(point); b && b->enabled() && b->pressable) {
    b->held = true;
    c.held = b;
  }
  c.wheel = grabWheel(point);
  if (pointer_) return;
  pointer_ = id;
  carousels_.clear();
  context().runtime().forEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (Carousel* carousel : o.getComponents<Carousel>())
      if (carousel->enabled()) carousels_.emplace_back(carousel);
  });
  for (const Handle<Carousel>& carousel : carousels_) carousel->beginDrag();
}

void PointerInput::move(ContactId id, vec2 point) {
  auto it = contacts_.find(id);
  if (it == contacts_.end()) return;  // the mouse moving with no button down
  Contact& c = it->second;
  const vec2 delta = point - c.last;
  c.last = point;
  if (c.wheel) turnWheel(*c.wheel, point);
  if (pointer_ != id) return;
  axisX_ += delta.x * kDragAxisPerPixel;
  axisY_ -= delta.y * kDragAxisPerPixel;
  for (const Handle<Carousel>& carousel : carousels_)
    if (carousel) carousel->drag(delta.x);
}

void PointerInput::release(ContactId id, vec2 point) {
  if (!contacts_.count(id)) return;
  move(id, point);
  Contact c = contacts_[id];
  contacts_.erase(id);
  if (pointer_ == id) {
    pointer_.reset();
    for (const Handle<Carousel>& carousel : carousels_)
      if (carousel) carousel->endDrag();
    carousels_.clear();
  }
  if (c.wheel)
    if (Component* controls = c.wheel->controls.get()) setField(*controls, "wheelHeld", false);
  if (Button* b = c.held.get()) {
    b->held = false;
    // A tap: released over the button it went down on.
    if (buttonAt(point) == b) b->press();
  }
}

std::optional<PointerInput::Wheel> PointerInput::grabWheel(vec2 point) {
  std::optional<Wheel> grabbed;
  const Runtime& rt = context().runtime();
  rt.forEachObject([&](SceneObject& o) {
    if (grabbed || !o.activeInHierarchy()) return;
    for (Component* c : o.components()) {
      const FieldInfo* wheelField = c->type().field("steeringWheel");
      if (!c->enabled() || !wheelField || !c->type().field("wheelAngle")) continue;
      const json path = wheelField->get(c->type().self(c), rt.refs());
      SceneObject* wheel = path.is_string() ? rt.findPath(path.get<std::string>()) : nullptr;
      const Widget* w = wheel ? wheel->getComponent<Widget>() : nullptr;
      if (!w || !w->hitTest(point)) continue;
      grabbed = Wheel{Handle<Component>(c), w->rect().center(), 0.f, getFloat(*c, "wheelAngle", 0.f)};
      grabbed->lastAngle = angleAround(grabbed->centre, point);
      setField(*c, "wheelHeld", true);
      return;
    }
  });
  return grabbed;
}

void PointerInput::turnWheel(Wheel& wheel, vec2 point) {
  Component* c = wheel.controls.get();
  if (!c) return;
  const float now = angleAround(wheel.centre, point);
  float turn = now - wheel.lastAngle;
  turn -= 360.f * std::round(turn / 360.f);  // the short way round since the last move
  wheel.lastAngle = now;
  const float lock = getFloat(*c, "wheelLock", 180.f);
  wheel.angle = std::clamp(wheel.angle + turn, -lock, lock);
  setField(*c, "wheelAngle", wheel.angle);
}

void PointerInput::flushAxes() {
  Input::setAxes(axisX_, axisY_, scroll_);
  axisX_ = axisY_ = scroll_ = 0.f;
  // Where the mouse stands across the window, for steering by tilt on the desktop.
  int x = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetMouseFocus() && window_.x > 0) {
    SDL_GetMouseState(&x, nullptr);
    Input::setPointerAcross(float(x) / window_.x);
  } else {
    Input::setPointerAcross(std::nullopt);
  }
}

}  // namespace engine
