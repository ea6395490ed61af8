#include "engine/ui/UiTypes.h"

#include "engine/core/Commands.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ActiveSwitch.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Carousel.h"
#include "engine/ui/Drawing.h"
#include "engine/ui/Figure.h"
#include "engine/ui/Image.h"
#include "engine/ui/NavigationCommands.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Pulse.h"
#include "engine/ui/Shortcut.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

SceneObject& needObject(const json& request) {
  const auto path = request.find("path");
  if (path == request.end() || !path->is_string()) throw CommandError("\"path\" must be a string");
  SceneObject* o = context().runtime().findPath(path->get<std::string>());
  if (!o) throw CommandError("no object at path '" + path->get<std::string>() + "'");
  return *o;
}

// A tap on the button at the path, as the player makes it.
json press(const json& request) {
  SceneObject& o = needObject(request);
  Button* button = o.getComponent<Button>();
  if (!button) throw CommandError("object '" + context().runtime().pathOf(o) + "' has no Button");
  return {{"pressed", button->press()}};
}

// The widget state of the object at the path, as far as its components have one.
json state(const json& request) {
  const SceneObject& o = needObject(request);
  json out = json::object();
  if (const Widget* w = o.getComponent<Widget>()) {
    const Rect r = w->rect();
    out["visible"] = w->visible();
    out["rect"] = {r.min.x, r.min.y, r.size.x, r.size.y};
  }
  if (const Slider* s = o.getComponent<Slider>()) out["value"] = s->value(), out["enabled"] = s->enabled();
  if (const Button* b = o.getComponent<Button>()) out["pressable"] = b->pressable, out["enabled"] = b->enabled();
  if (const Text* t = o.getComponent<Text>()) out["text"] = t->text, out["enabled"] = t->enabled();
  if (const Image* i = o.getComponent<Image>()) {
    out["sprite"] = i->sprite ? json(i->sprite->path) : json(nullptr);
    out["fill"] = i->fillAmount();
    out["enabled"] = i->enabled();
  }
  if (out.empty()) throw CommandError("object '" + context().runtime().pathOf(o) + "' is no widget");
  return out;
}

}  // namespace

void registerUiTypes() {
  TypeRegistry::add<Widget>();
  TypeRegistry::add<Panel>();
  TypeRegistry::add<Text>();
  TypeRegistry::add<Image>();
  TypeRegistry::add<Button>();
  TypeRegistry::add<Slider>();
  TypeRegistry::add<Animator>();
  TypeRegistry::add<Carousel>();
  TypeRegistry::add<ActiveSwitch>();
  TypeRegistry::add<Pulse>();
  TypeRegistry::add<Drawing>();
  TypeRegistry::add<Figure>();
  TypeRegistry::add<Shortcut>();
  Commands::add("press", press);
  Commands::add("ui", state);
  registerNavigationCommands();
}

}  // namespace engine
