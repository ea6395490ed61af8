#pragma once
// A button bound in the scene to an operation of a component on another object: a press calls
// `method` with `argument` (the button number panel handlers take). Its picture is the Image on
// the same object; the looks here tint that picture, or swap its sprite, while held or not
// pressable.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Button : public Component {
  SR_COMPONENT(Button)
 public:
  bool pressable = true;
  Handle<SceneObject> target;
  std::string method;  // an operation of the first component of `target` whose type has one by this name
  int argument = 0;    // passed when the operation takes one argument
  vec4 normalColor{1.f};
  vec4 pressedColor{0.75f, 0.75f, 0.75f, 1.f};
  vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
  std::shared_ptr<Sprite> pressedSprite;   // none: the image keeps its own sprite
  std::shared_ptr<Sprite> disabledSprite;  // none: the image keeps its own sprite
  bool held = false;                       // set by the front end while a finger or the mouse is down on it

  // Calls the bound operation when the object is active in the hierarchy, the button enabled
  // and pressable; returns whether it did. A missing target or operation is logged.
  bool press();
  // Told of every press that called its operation (a recorder of plays); one at a time.
  static inline std::function<void(const Button&)> pressed;
  // Bound to nothing at all: a button that is only held down, as a pedal is; pressing it calls
  // nothing and is no fault.
  bool holdOnly() const { return !target && method.empty(); }

  // The look now: disabled while not pressable, else pressed while held, else normal.
  vec4 tint() const;
  const Sprite* spriteOverride() const;  // null: draw the image's own sprite

  static void validate(const Button& button, Problems& problems);
  static void reflect(TypeBuilder<Button>& t);
};

}  // namespace engine
