// Bad herd content: the validator names each fault, and at run time each broken animal logs one
// line and stands still while the play goes on.
#include <algorithm>
#include <iostream>
#include <sstream>

#include "WildlifePlay.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Mesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelMeshes.h"
#include "engine/scene/SceneValidation.h"

namespace test {
namespace {

// What is written to standard error while it lives, where the engine's warnings go.
class ErrorOutput {
 public:
  // Sends cerr into the text buffer and keeps the old buffer, which the destructor must put back
  // before text_ is gone; otherwise later writes to cerr would reach a dead buffer.
  ErrorOutput() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~ErrorOutput() { std::cerr.rdbuf(old_); }
  // Searches a copy of the text gathered so far, so it can be called repeatedly without using
  // anything up.
  std::vector<std::string> linesWith(const std::string& part) const {
    std::vector<std::string> out;
    std::istringstream in(text_.str());
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }

 private:
  // Declared before old_ because members are built in this order, and old_'s initialiser already
  // uses this buffer.
  std::ostringstream text_;
  std::streambuf* old_;
};

std::vector<std::string> herdProblems(int buildIndex) {
  app::GameHost::registerTypes();
  const engine::Problems all =
      engine::validateScene(SR_SOURCE_DIR "/tests/wildlife/content", buildIndex, app::GameHost::prepareToCheck);
  std::vector<std::string> ours;
  for (const std::string& line : all.lines())
    if (line.find("animals") != std::string::npos || line.find("herd") != std::string::npos ||
        line.find("AnimalPoints") != std::string::npos)
      ours.push_back(line);
  return ours;
}

// Both texts must stand in the same line: the right place with another place's fault doesn't
// count.
bool named(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& line) {
    return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
  });
}

TEST(HerdValidation, EveryFaultIsNamedAndGoodHerdsPass) {
  EXPECT_EQ(herdProblems(kHerdScene), std::vector<std::string>{});
  const std::vector<std::string> problems = herdProblems(kFaultScene);
  struct Case {
    const char* where;
    const char* what;
  };
  // Two points share the text "off the navmesh", so the place is what tells their lines apart.
  const Case cases[] = {
      {"animals[0] 'animals/no_behaviour.json'", "has no ZebraControllerScript"},
      {"animals[1] 'animals/no_agent.json'", "no NavAgent"},
      {"animals[2] 'animals/three_clips.json'", "3 clips, fewer than the 4"},
      {"animals[3] 'animals/no_calls.json'", "calls (audios) is empty"},
      {"Broken/AnimalPoints1", "gives 4 points"},
      {"Broken/AnimalPoints2/OverTheEdge", "off the navmesh"},
      {"Broken/AnimalPoints2/UpInTheAir", "off the navmesh"},
  };
  for (const Case& c : cases) EXPECT_TRUE(named(problems, c.where, c.what)) << c.where << ": " << c.what;
  // With each case found above, an equal count shows that nothing beyond these seven faults is
  // reported.
  EXPECT_EQ(problems.size(), std::size(cases)) << ::testing::PrintToString(problems);
}

TEST(HerdValidation, TheGameLevelsHaveHerdsOnEveryLevelButLevel6) {
  app::GameHost::registerTypes();
  const engine::Problems all = engine::validateScene(SR_SOURCE_DIR "/content", 1, app::GameHost::prepareToCheck);
  for (const std::string& line : all.lines())
    EXPECT_TRUE(line.find("animals") == std::string::npos && line.find("herd") == std::string::npos &&
                line.find("AnimalPoints") == std::string::npos)
        << line;
}

class HerdFaults : public WildlifePlay {
 protected:
  // Swaps the herd for one cloned from `animal` only, by taking the truck to the other marker.
  std::vector<std::string> spawnFrom(const std::string& animal, ErrorOutput& errors) {
    (void)errors;
    set(kGm, "GameManager", "animals", std::vector<std::string>{animal, animal});
    // Read before the truck moves, since the move swaps the herds. At first herd 2 is empty, so
    // the truck goes to z 30 and herd 2 is returned; the next call finds herd 2 alive and goes
    // back to z -40 for herd 1. Each call thus gets new clones of the animal just set.
    const bool toTwo = herd(2).empty();
    teleport("Savanna/Truck", 0, kTruckRestY, toTwo ? 30.f : -40.f);
    steps(3);
    return herd(toTwo ? 2 : 1);
  }
};

TEST_F(HerdFaults, ABrokenAnimalLogsOneLineAndStandsStill) {
  playing(true);
  struct Case {
    const char* file;
    const char* log;
  };
  const Case cases[] = {
      {"animals/no_behaviour.json", "has no ZebraControllerScript"},
      {"animals/no_agent.json", "no NavAgent"},
      {"animals/three_clips.json", "3 clips"},
      {"animals/no_calls.json", "calls (audios) is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Made before the spawn, so lines logged in the clones' first frames are caught, and made anew
    // for each case, so the counts don't add up across cases.
    ErrorOutput errors;
    const std::vector<std::string> clones = spawnFrom(c.file, errors);
    // A broken template is still cloned in full; the fault shows only in how the clones act.
    ASSERT_EQ(clones.size(), 6u);
    std::vector<json> at;
    for (const std::string& a : clones) at.push_back(object(a)["position"]);
    seconds(3);
    for (std::size_t i = 0; i < clones.size(); ++i)
      EXPECT_LT(flatDistance(object(clones[i])["position"], at[i]), 0.05f) << clones[i];
    // Six clones give six lines. A warning repeated every frame would give far more over the three
    // seconds.
    EXPECT_EQ(errors.linesWith(c.log).size(), clones.size()) << "one line an animal";
  }
  EXPECT_TRUE(gm("isGame")) << "the play goes on";
}

TEST_F(HerdFaults, ADestinationOffTheNavmeshStopsTheAnimalWithOneLine) {
  const std::string animal = herd(1).at(0);
  set(animal, kZebra, "path", std::vector<std::string>{"FarAway", "Savanna/AnimalPoints1"});
  ErrorOutput errors;
  // Each round makes the animal choose again. From a path of two entries only entry 0 is ever
  // picked, so the choice is FarAway each time.
  for (int i = 0; i < 5; ++i) {
    set(animal, kZebra, "istrue", false);
    call(animal, "NavAgent", "ResetPath");
    steps(1);
  }
  // Five forced choices but one line: once stopped, the animal doesn't log again.
  EXPECT_EQ(errors.linesWith("off the navmesh").size(), 1u);
  const json at = object(animal)["position"];
  seconds(2);
  EXPECT_LT(flatDistance(object(animal)["position"], at), 0.05f);
}

class HerdShortPoints : public WildlifePlay {
 protected:
  HerdShortPoints() : WildlifePlay(kFaultScene) {}
};

TEST_F(HerdShortPoints, AShortPointSetLogsOnceAndSpawnsNothing) {
  // Herd 1's set has 4 entries: the truck stands nearer it, and nothing comes.
  ErrorOutput errors;
  // The fixture already loaded this scene before the capture began, so it is loaded again to catch
  // the warning from its first frames.
  send({{"cmd", "load"}, {"scene", kFaultScene}});
  // Six animals are placed on entries 0, 2 and so on to 10, which takes at least 11 entries; four
  // are too few.
  EXPECT_EQ(points(1).size(), 4u);
  steps(10);
  // Ten frames pass with the truck still nearer this set, yet the warning comes once and not per
  // frame.
  EXPECT_EQ(errors.linesWith("\"AnimalPoints1\" gives 4 points").size(), 1u);
  EXPECT_TRUE(herd(1).empty());
  EXPECT_TRUE(herd(2).empty());
  EXPECT_TRUE(animals().empty());
  // Past the middle the other marker is nearer, so the short set holds back only its own herd.
  teleport("Broken/Truck", 0, kTruckRestY, 30);
  steps(3);
  EXPECT_EQ(herd(2).size(), 6u) << "the other set still has its herd";
}

}  // namespace
}  // namespace test
