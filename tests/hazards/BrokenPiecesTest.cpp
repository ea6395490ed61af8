// Pieces missing what they need: the validator names each with its object path (`supplyrun
// validate` adds the scene file);
// in play (lane E) each says so once and does nothing.
#include <algorithm>

#include "HazardsPlay.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelMeshes.h"
#include "engine/scene/SceneValidation.h"
#include "game/objectives/ObjectiveTypes.h"

namespace {

using test::json;

std::vector<std::string> problemsOfTheTestScene() {
  app::GameHost::registerTypes();
  game::registerObjectiveTypes();
  const engine::Problems all =
      engine::validateScene(SR_SOURCE_DIR "/tests/hazards/content", 0, app::GameHost::prepareToCheck);
  std::vector<std::string> ours;
  for (const std::string& line : all.lines())
    for (const char* type : {"MinesScript", "ExplosionScript", "MilitarySoundEffects", "MissileFireScirpt", "barierrScript", "Animator"})
      if (line.find(type) != std::string::npos) {
        ours.push_back(line);
        break;
      }
  return ours;
}

TEST(HazardValidation, NamesWhatEachBrokenPieceLacksAndNothingOfTheWholeOnes) {
  // Compared whole and in order, so an extra line about an intact hazard fails the test just as a
  // missing one does.
  const std::vector<std::string> expected = {
      "SilentMine: MinesScript.audio1 (the trigger clip) is not set",
      "SilentMine: MinesScript.audio2 (the explosion clip) is not set",
      "EmptyLauncher: MissileFireScirpt.missile is not set",
      "BareGate: barierrScript.anim (the gate's animator) is not set",
  };
  EXPECT_EQ(problemsOfTheTestScene(), expected);
}

class BrokenPieces : public test::HazardsPlay {};

TEST_F(BrokenPieces, EachSaysOnceWhatItLacksAndDoesNothing) {
  // Lane E, where the broken pieces stand.
  toLane(160);
  playing(true);
  ::testing::internal::CaptureStderr();
  // The condition never holds, so the truck runs the lane until it passes z = 100; the 4 s after
  // that leave time for delayed steps to report.
  driveUntil(100, [] { return false; });
  seconds(4);
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Counts occurrences in the log. Exactly 1 rules out both a silent piece and one that repeats
  // its message every frame.
  const auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("'SilentMine' lacks audio1"), 1) << log;
  EXPECT_EQ(count("'EmptyLauncher' lacks its missile"), 1) << log;
  EXPECT_EQ(count("'BareGate' lacks its animator"), 1) << log;
  // A mine that went off would have ended the play and halved the time scale.
  EXPECT_EQ(gm("isGame"), true);
  EXPECT_EQ(time()["timeScale"], 1.0);
  // A working launcher switches its siren source on when the truck enters; this one must leave it
  // off.
  EXPECT_EQ(get("EmptyLauncher", "AudioSource", "enabled"), false);
}

}  // namespace
