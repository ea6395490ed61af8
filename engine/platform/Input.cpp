#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Context.h"

namespace engine {
namespace {
struct Frame {
  bool back = false;
  float mouseX = 0, mouseY = 0, scroll = 0;
  std::vector<std::string> keys;
};
// The context's input: a new context starts with nothing held or queued.
struct InputState {
  Frame current, queued;
  std::map<std::string, float, std::less<>> padAxes;
  std::set<std::string, std::less<>> heldKeys;
  std::optional<float> pointer;
};
InputState& state() { return context().get<InputState>(); }

constexpr std::array<std::string_view, 9> kNamedKeys{"up",    "down",   "left", "right", "enter",
                                                     "tab",   "backtab", "escape", "f11"};
constexpr std::array<std::string_view, 16> kPadButtons{
    "a",         "b",          "x",           "y",       "back",   "guide",  "start",  "leftstick",
    "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1"};
constexpr std::array<std::string_view, 6> kPadAxes{"leftx", "lefty", "rightx", "righty", "lefttrigger",
                                                   "righttrigger"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool Input::backKeyDown() { return state().current.back; }

float Input::axis(const std::string& name) {
  const Frame& now = state().current;
  if (name == "Mouse X") return now.mouseX;
  if (name == "Mouse Y") return now.mouseY;
  if (name == "Mouse ScrollWheel") return now.scroll;
  return 0;
}

bool Input::keyDown(std::string_view name) {
  const std::vector<std::string>& keys = state().current.keys;
  return std::find(keys.begin(), keys.end(), name) != keys.end();
}

float Input::padAxis(std::string_view name) {
  const auto& axes = state().padAxes;
  const auto it = axes.find(name);
  return it == axes.end() ? 0.f : it->second;
}

void Input::queueBackKey() { state().queued.back = true; }

void Input::setAxes(float mouseX, float mouseY, float scroll) {
  Frame& queued = state().queued;
  queued.mouseX = mouseX;
  queued.mouseY = mouseY;
  queued.scroll = scroll;
}

void Input::queueKey(std::string_view name) { state().queued.keys.emplace_back(name); }

void Input::setPadAxis(std::string_view name, float value) {
  state().padAxes[std::string(name)] = std::clamp(value, -1.f, 1.f);
}

void Input::releasePad() {
  state().padAxes.clear();
  std::erase_if(state().heldKeys, [](const std::string& k) { return k.starts_with("pad."); });
}

bool Input::keyHeld(std::string_view name) { return state().heldKeys.contains(name); }

void Input::setKeyHeld(std::string_view name, bool held) {
  auto& keys = state().heldKeys;
  if (held) keys.emplace(name);
  else if (const auto it = keys.find(name); it != keys.end()) keys.erase(it);
}

void Input::releaseKeys() {
  std::erase_if(state().heldKeys, [](const std::string& k) { return !k.starts_with("pad."); });
}

std::optional<float> Input::pointerAcross() { return state().pointer; }

void Input::setPointerAcross(std::optional<float> across) {
  state().pointer = across ? std::optional<float>(std::clamp(*across, 0.f, 1.f)) : std::nullopt;
}

bool Input::knownKey(std::string_view name) {
  // Single letters count in lower case only, so "w" is known and "W" is not.
  if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  return name == "space" || among(kNamedKeys, name);
}

bool Input::knownPadButton(std::string_view name) { return among(kPadButtons, name); }

bool Input::knownPadAxis(std::string_view name) { return among(kPadAxes, name); }

void Input::beginFrame() {
  InputState& s = state();
  s.current = std::exchange(s.queued, {});
}

}  // namespace engine
