#pragma once
// Menus without a pointer: one focused button on the screen, moved by the arrow keys, the
// D-pad or the left stick along the layout's geometry (the nearest reachable button that way),
// by Tab and Shift+Tab in reading order, pressed by Enter or a controller's A. A button is
// reachable when a tap at its centre would press it: shown, on the screen, pressable, bound,
// not covered, and not left out by a shortcut of its own. When a panel opens, its first reachable
// button (in scene order) takes the focus, and when it closes the focus goes back to the
// button it came from; otherwise, when the focused one goes, the nearest one left takes it.
// On a carousel's slide, left and right step the carousel and the focus goes along.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Button;

class Focus {
 public:
  enum class Move { Up, Down, Left, Right, Next, Previous };

  // The input's part of a frame: reads this frame's keys and controller, moves the focus,
  // presses the focused button on Enter or A, then the buttons' own shortcuts.
  static void frame();

  // Follows what the scene shows now: a newly opened panel's first button, or the nearest one
  // when the focused button went. Cheap enough to call more than once a frame.
  static void refresh();
  static Button* focused();
  static void move(Move way);
  static bool pressFocused();
  static void set(Button* button);

  // Whether the focus ring shows: once a key or controller moved or pressed, until the
  // pointer is used.
  static bool ringShown();
  static void pointerUsed();

  static bool reachable(const Button& button);  // a tap at its centre would press it
};

}  // namespace engine
