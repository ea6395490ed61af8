#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Both pointers are null when no component has the operation.
struct Bound {
  Component* component = nullptr;
  const MethodInfo* method = nullptr;
};

// The first match in component order wins, so a later component with an operation of the same name
// is not reached.
Bound find(const SceneObject& target, const std::string& method) {
  for (Component* c : target.components())
    if (const MethodInfo* m = c->type().method(method)) return {c, m};
  return {};
}

}  // namespace

bool Button::press() {
  if (!pressable || !enabled() || !gameObject().activeInHierarchy()) return false;
  const Runtime& rt = context().runtime();
  const SceneObject* to = target.get();
  if (holdOnly()) return false;
  if (!to) {
    log::error("button '", rt.pathOf(gameObject()), "' has no target object");
    return false;
  }
  const Bound bound = find(*to, method);
  if (!bound.method) {
    log::error("button '", rt.pathOf(gameObject()), "': no component of '", rt.pathOf(*to), "' has an operation '",
               method, "'");
    return false;
  }
  const json args = bound.method->arity == 0 ? json::array() : json::array({argument});
  std::string refused;  // an operation that does not take one int
  try {
    bound.method->call(bound.component->type().self(bound.component), args, rt.refs());
  } catch (const FieldError& e) {
    refused = e.what();
  } catch (const json::exception& e) {
    refused = e.what();
  }
  if (!refused.empty()) {
    log::error("button '", rt.pathOf(gameObject()), "' cannot call ", bound.component->type().name, ".", method, ": ",
               refused);
    return false;
  }
  if (pressed) pressed(*this);
  return true;
}

// Not being pressable wins over being held, here and in spriteOverride.
vec4 Button::tint() const {
  if (!pressable) return disabledColor;
  return held ? pressedColor : normalColor;
}

const Sprite* Button::spriteOverride() const {
  if (!pressable) return disabledSprite.get();
  return held ? pressedSprite.get() : nullptr;
}

void Button::validate(const Button& button, Problems& problems) {
  if (button.holdOnly()) return;
  if (!button.target) return problems.add(button.gameObject(), "Button has no target object");
  if (!find(*button.target, button.method).method)
    problems.add(button.gameObject(),
                 "Button's target '" + button.target->name() + "' has no operation '" + button.method + "'");
}

void Button::reflect(TypeBuilder<Button>& t) {
  SR_FIELD(t, pressable); SR_FIELD(t, target); SR_FIELD(t, method);
  SR_FIELD(t, argument);
  SR_FIELD(t, held);  // a finger or the mouse holds it down (the driver can, too)
  SR_FIELD(t, normalColor); SR_FIELD(t, pressedColor);
  SR_FIELD(t, disabledColor);
  SR_FIELD(t, pressedSprite); SR_FIELD(t, disabledSprite);
}

}  // namespace engine
