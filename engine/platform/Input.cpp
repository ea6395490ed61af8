/*
 * Holds the input state in two kinds of file-level variables. Key presses, mouse movement and
 * scroll gather in `queued` until beginFrame moves them into `current`, which the per-frame
 * readers look at. Pad axes, held keys and the pointer skip that step: a setter changes them at
 * once and they last until the next change or release. Keys and pad buttons share one held set,
 * split by the "pad." prefix.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

namespace engine {
namespace {
struct Frame {
  bool back = false;
  float mouseX = 0, mouseY = 0, scroll = 0;
  std::vector<std::string> keys;
};
Frame current, queued;
// The transparent comparator lets a string_view be looked up without building a string.
std::map<std::string, float, std::less<>> padAxes;
std::set<std::string, std::less<>> heldKeys;
std::optional<float> pointer;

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

bool Input::backKeyDown() { return current.back; }

float Input::axis(const std::string& name) {
  if (name == "Mouse X") return current.mouseX;
  if (name == "Mouse Y") return current.mouseY;
  if (name == "Mouse ScrollWheel") return current.scroll;
  return 0;
}

bool Input::keyDown(std::string_view name) {
  // A name queued twice in one frame still reads as a single press.
  return std::find(current.keys.begin(), current.keys.end(), name) != current.keys.end();
}

float Input::padAxis(std::string_view name) {
  const auto it = padAxes.find(name);
  // An axis that was never set, or was cleared by releasePad, reads as centred.
  return it == padAxes.end() ? 0.f : it->second;
}

void Input::queueBackKey() { queued.back = true; }

void Input::setAxes(float mouseX, float mouseY, float scroll) {
  // Replaces the queued movement instead of adding to it: after two calls before beginFrame, only
  // the second counts.
  queued.mouseX = mouseX;
  queued.mouseY = mouseY;
  queued.scroll = scroll;
}

void Input::queueKey(std::string_view name) { queued.keys.emplace_back(name); }

void Input::setPadAxis(std::string_view name, float value) {
  padAxes[std::string(name)] = std::clamp(value, -1.f, 1.f);
}

void Input::releasePad() {
  padAxes.clear();
  std::erase_if(heldKeys, [](const std::string& k) { return k.starts_with("pad."); });
}

bool Input::keyHeld(std::string_view name) { return heldKeys.contains(name); }

void Input::setKeyHeld(std::string_view name, bool held) {
  if (held) heldKeys.emplace(name);
  else if (const auto it = heldKeys.find(name); it != heldKeys.end()) heldKeys.erase(it);
}

void Input::releaseKeys() {
  std::erase_if(heldKeys, [](const std::string& k) { return !k.starts_with("pad."); });
}

std::optional<float> Input::pointerAcross() { return pointer; }

void Input::setPointerAcross(std::optional<float> across) {
  // A position of 1.2 is stored as 1, while an empty one stays empty.
  pointer = across ? std::optional<float>(std::clamp(*across, 0.f, 1.f)) : std::nullopt;
}

bool Input::knownKey(std::string_view name) {
  // Single letters count in lower case only, so "w" is known and "W" is not.
  if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
  return name == "space" || among(kNamedKeys, name);
}

bool Input::knownPadButton(std::string_view name) { return among(kPadButtons, name); }

bool Input::knownPadAxis(std::string_view name) { return among(kPadAxes, name); }

void Input::beginFrame() {
  current = std::move(queued);
  // Moving copies the flag and the floats, so without this reset they would show again next frame.
  queued = {};
}

}  // namespace engine
