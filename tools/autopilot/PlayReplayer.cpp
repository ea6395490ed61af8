#include "tools/autopilot/PlayReplayer.h"

#include "app/GameHost.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "game/vehicle/DriveInput.h"
#include "tools/autopilot/ScreenTaps.h"
#include "tools/autopilot/SteadyNavigation.h"

namespace tools {

PlayReplayer::~PlayReplayer() {
  if (engine::hasContext()) engine::context().runtime().removeSystem(*this);
}

void PlayReplayer::press(const std::string& path) {
  if (taps::tap(path)) return;
  engine::log::warn("replay: the recorded press of '", path, "' found no button to press");
  allPressed_ = false;
}

bool PlayReplayer::run(app::GameHost& host) {
  for (frame_ = 0; frame_ < record_.frames.size(); ++frame_) {
    for (const std::string& path : record_.frames[frame_].pressedBefore) press(path);
    host.frame(record_.frames[frame_].dt);
  }
  engine::context().get<game::PlayerInput>().held = game::DriveInput{};
  return allPressed_;
}

void PlayReplayer::beginFrame() {
  if (frame_ >= record_.frames.size()) return;
  const RecordedFrame& f = record_.frames[frame_];
  for (const std::string& path : f.pressedDuring) press(path);
  step_ = 0;
  if (!f.steps.empty()) engine::context().get<game::PlayerInput>().held = f.steps.front();
}

void PlayReplayer::fixedStep(float) {
  if (frame_ >= record_.frames.size()) return;
  const RecordedFrame& f = record_.frames[frame_];
  if (++step_ < f.steps.size()) engine::context().get<game::PlayerInput>().held = f.steps[step_];
}

void PlayReplayer::lateFrame() { steadyNavigation(); }

}  // namespace tools
