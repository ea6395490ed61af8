#include <iostream>
#include <optional>

#include "app/Modes.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "game/foundations/SaveState.h"
#include "tools/autopilot/PlayRecorder.h"

namespace app {

// Plays the first scene without a window and tells what happened, frame by frame.
int runHeadless(const LaunchOptions& options) {
  GameHost host(options);
  engine::events::setRecording(true);
  host.setWaitForLoads(true);
  // --level and --truck mean what they mean in the window: that level, as if its button was pressed.
  if (options.level > 0) {
    game::save::setLevel(options.level);
    game::save::setCurrentSelectedCar(options.truck);
  }
  std::optional<tools::PlayRecorder> recorder;
  if (!options.record.empty())
    host.runtime().addSystem(recorder.emplace(options.seed.value_or(0), std::max(options.level, 0), options.truck));
  if (host.loadScene(options.level > 0 ? 1 : 0)->failed()) return 1;
  for (int i = 0; i < options.frames && !host.quitRequested(); ++i) {
    host.frame(1.f / 60.f);
    for (const auto& e : engine::events::take()) std::cout << e.dump() << '\n';
  }
  std::cout << "played " << engine::Time::frameCount() << " frames (" << engine::Time::unscaledTime()
            << " s) in scene " << host.runtime().sceneIndex() << '\n';
  return recorder ? tools::saveRecording(*recorder, options.record) : 0;
}

}  // namespace app
