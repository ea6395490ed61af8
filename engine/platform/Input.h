#pragma once
// The input the game reads in a frame, kept by the context. The front end (SDL) or the driver queues
// what happened; the main loop's beginFrame makes it current for exactly one frame.
//
// Keys and controller buttons go by name: "up", "down", "left", "right", "enter", "tab",
// "backtab" (Shift+Tab), "escape", "f11", "space", letters and digits; a controller's buttons
// by SDL's names behind "pad." ("pad.a", "pad.dpup", "pad.leftshoulder", "pad.start").
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Input {
 public:
  // Whether the back key (Escape, the device's back button) went down this frame.
  static bool backKeyDown();
  // "Mouse X", "Mouse Y", "Mouse ScrollWheel": this frame's movement; 0 for any other name.
  static float axis(const std::string& name);
  // Whether the named key or controller button went down this frame.
  static bool keyDown(std::string_view name);
  // Where a controller's axis stands ("leftx", "lefty", "lefttrigger", ...), -1..1; it stays
  // there until it moves.
  static float padAxis(std::string_view name);
  // Whether a key ("w", "up", "space": by its place on the keyboard, so WASD works on any layout)
  // or a controller button ("pad.a") is held down now.
  static bool keyHeld(std::string_view name);
  // Where the pointer is across the window, 0 at the left edge to 1 at the right; empty while it
  // is outside the window or there is none.
  static std::optional<float> pointerAcross();

  static void queueBackKey();
  static void setAxes(float mouseX, float mouseY, float scroll);
  static void queueKey(std::string_view name);
  static void setPadAxis(std::string_view name, float value);
  static void releasePad();  // the controller went away: its axes rest and its buttons let go
  static void setKeyHeld(std::string_view name, bool held);
  static void releaseKeys();  // the window lost the keyboard
  static void setPointerAcross(std::optional<float> across);

  // The names the game knows, for checking requests: keys, and a controller's buttons and axes
  // (without "pad.").
  static bool knownKey(std::string_view name);
  static bool knownPadButton(std::string_view name);
  static bool knownPadAxis(std::string_view name);

  // The main loop's first act in a frame: what was queued becomes current, the rest clears.
  static void beginFrame();
};

}  // namespace engine
