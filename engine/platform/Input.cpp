#include "engine/platform/Input.h"

namespace engine {
namespace {
struct Frame {
  bool back = false;
  float mouseX = 0, mouseY = 0, scroll = 0;
};
Frame current, queued;
}  // namespace

bool Input::backKeyDown() { return current.back; }

float Input::axis(const std::string& name) {
  if (name == "Mouse X") return current.mouseX;
  if (name == "Mouse Y") return current.mouseY;
  if (name == "Mouse ScrollWheel") return current.scroll;
  return 0;
}

void Input::queueBackKey() { queued.back = true; }

void Input::setAxes(float mouseX, float mouseY, float scroll) {
  queued.mouseX = mouseX;
  queued.mouseY = mouseY;
  queued.scroll = scroll;
}

void Input::beginFrame() {
  current = queued;
  queued = {};
}

}  // namespace engine
