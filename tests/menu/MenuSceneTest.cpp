// The shipped menu scene meets every expectation its components state, and holds its wiring.
#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Assets.h"
#include "engine/scene/SceneValidation.h"
#include "engine/ui/UiTypes.h"
#include "game/menu/MenuTypes.h"

namespace {

TEST(MenuScene, BuildIndexZeroIsTheMenuAndValidates) {
  const auto previous = engine::Assets::root();
  engine::Assets::setRoot(SR_SOURCE_DIR "/content");
  engine::registerAudioTypes();
  engine::registerUiTypes();
  game::registerMenuTypes();
  const engine::Problems problems = engine::validateScene(0);
  for (const std::string& line : problems.lines()) ADD_FAILURE() << line;
  engine::Assets::clear();
  engine::Assets::setRoot(previous);
}

}  // namespace
