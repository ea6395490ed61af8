#include "tools/autopilot/PlayRecorder.h"

#include <iostream>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/vehicle/DriveInput.h"
#include "tools/autopilot/ScenePerception.h"
#include "tools/autopilot/SteadyNavigation.h"

namespace tools {

PlayRecorder::PlayRecorder(std::uint64_t seed, int level, int truck) {
  record_.seed = seed;
  record_.level = level;
  record_.truck = truck;
  engine::Button::pressed = [this](const engine::Button& b) {
    const std::string path = engine::context().runtime().pathOf(b.gameObject());
    if (inFrame_ && !record_.frames.empty()) record_.frames.back().pressedDuring.push_back(path);
    else pressedBetween_.push_back(path);
  };
}

PlayRecorder::~PlayRecorder() {
  engine::Button::pressed = nullptr;
  if (engine::hasContext()) engine::context().runtime().removeSystem(*this);
}

void PlayRecorder::beginFrame() {
  RecordedFrame f;
  f.dt = engine::Time::unscaledDeltaTime();
  f.pressedBefore = std::move(pressedBetween_);
  // A moved-from vector has no promised contents, so it is emptied before the next presses go in.
  pressedBetween_.clear();
  record_.frames.push_back(std::move(f));
  inFrame_ = true;
}

void PlayRecorder::fixedStep(float) {
  if (!record_.frames.empty()) record_.frames.back().steps.push_back(engine::context().get<game::PlayerInput>().read());
}

void PlayRecorder::lateFrame() { steadyNavigation(); }

void PlayRecorder::end(const PlayReport& report) {
  record_.reason = int(report.reason);
  for (int i = 0; i < 3; ++i) record_.position[i] = report.position[i];
  for (int i = 0; i < 4; ++i) record_.rotation[i] = report.rotation[i];
  record_.timeLeft = report.timeLeft;
}

int saveRecording(PlayRecorder& recorder, const std::filesystem::path& file) {
  PlayReport end;
  const ScenePerception eyes(AutopilotRules::builtIn());
  // A scene that shows no outcome yet is recorded as PlayLimit.
  end.reason = eyes.outcome().value_or(EndReason::PlayLimit);
  eyes.readEnd(end);
  recorder.end(end);
  try {
    recorder.record().save(file);
  } catch (const RecordError& e) {
    std::cerr << "supplyrun: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace tools
