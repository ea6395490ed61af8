#pragma once
// The input the game reads in a frame. The front end (SDL) or the automation driver queues
// what happened; the main loop's beginFrame makes it current for exactly one frame.
#include <string>

namespace engine {

class Input {
 public:
  // Whether the back key (Escape, the device's back button) went down this frame.
  static bool backKeyDown();
  // "Mouse X", "Mouse Y", "Mouse ScrollWheel": this frame's movement; 0 for any other name.
  static float axis(const std::string& name);

  static void queueBackKey();
  static void setAxes(float mouseX, float mouseY, float scroll);
  // The main loop's first act in a frame: what was queued becomes current, the rest clears.
  static void beginFrame();
};

}  // namespace engine
