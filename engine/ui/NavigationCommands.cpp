#include "engine/ui/NavigationCommands.h"

#include "engine/core/Commands.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"

namespace engine {
namespace {

// The key must be present, since the iterator is used without a check; pad calls this only after
// contains().
std::string needName(const nlohmann::json& request, const char* key) {
  const auto it = request.find(key);
  if (!it->is_string()) throw CommandError(std::string("\"") + key + "\" must be a string");
  return it->get<std::string>();
}

nlohmann::json pad(const nlohmann::json& request) {
  const bool button = request.contains("button"), axis = request.contains("axis");
  if (!button && !axis) throw CommandError("pad needs \"button\" or \"axis\" with \"value\"");
  if (button) {
    const std::string name = needName(request, "button");
    if (!Input::knownPadButton(name))
      throw CommandError("unknown controller button '" + name +
                         "'; SDL's names: a, b, x, y, back, start, leftshoulder, dpup, ...");
    // The back key is queued besides the pad key, so a shortcut on "pad.b" can still see the
    // press.
    if (name == "b" || name == "back") Input::queueBackKey();
    Input::queueKey("pad." + name);
  }
  // One request may carry both; a bad axis then throws after the button was already queued.
  if (axis) {
    const std::string name = needName(request, "axis");
    if (!Input::knownPadAxis(name))
      throw CommandError("unknown controller axis '" + name + "'; SDL's names: leftx, lefty, rightx, righty, "
                         "lefttrigger, righttrigger");
    const auto value = request.find("value");
    if (value == request.end() || !value->is_number()) throw CommandError("\"value\" must be a number from -1 to 1");
    Input::setPadAxis(name, value->get<float>());
  }
  return nlohmann::json::object();
}

nlohmann::json focus(const nlohmann::json&) {
  Focus::refresh();
  const Button* b = Focus::focused();
  return {{"path", b ? nlohmann::json(context().runtime().pathOf(b->gameObject())) : nlohmann::json()},
          {"ring", Focus::ringShown()}};
}

}  // namespace

void registerNavigationCommands() {
  Commands::add("pad", pad);
  Commands::add("focus", focus);
}

}  // namespace engine
