#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneValidation.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"

using namespace engine;

namespace {

// The sample scenes the game ships with, in a build list of their own (the game's own list
// grows beyond them).
class Content : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAudioTypes();
    registerUiTypes();
    content.copyFrom(SR_SOURCE_DIR "/tests/content", scenetest::kSampleContent);
    content.buildList({"scenes/sample_menu.json", "scenes/sample_level.json"});
  }
  scenetest::ContentDir content;
};

TEST_F(Content, BothScenesOfTheBuildListLoadAndValidate) {
  {
    Context ctx;
    ctx.setContentRoot(content.root());
    Runtime& rt = ctx.runtime();
    SceneManager& scenes = ctx.make<SceneManager>();
    std::string error;
    ASSERT_TRUE(scenes.loadNow(0, &error)) << error;
    EXPECT_NE(rt.find("Canvas"), nullptr);
    ASSERT_NE(rt.findPath("Canvas/Settings"), nullptr);
    EXPECT_FALSE(rt.findPath("Canvas/Settings")->activeSelf());
    EXPECT_NE(rt.findPath("Showcase Truck/All Audio Sources/Engine"), nullptr);
    auto* play = rt.findPath("Canvas/MainMenu/Play")->getComponent<Button>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->target.get(), rt.find("UI Audio")) << "a reference forward in the file";

    ASSERT_TRUE(scenes.loadNow(1, &error)) << error;
    EXPECT_EQ(rt.sceneIndex(), 1);
    SceneObject* truck = rt.findWithTag("PlayerCar");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->name(), "Truck");
    EXPECT_FLOAT_EQ(truck->getComponent<AudioSource>()->volume(), 0.6f);
    EXPECT_NE(rt.find("Game_Manager"), nullptr);
    EXPECT_EQ(rt.findWithTag("levelObj"), nullptr) << "every level waits switched off";
    EXPECT_EQ(rt.findPath("Canvas/Horn")->getComponent<Button>()->target.get(), truck);
    auto* engine = rt.findPath("Truck/All Audio Sources/Engine")->getComponent<AudioSource>();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->loop());
    ASSERT_TRUE(engine->clip());
    EXPECT_GT(engine->clip()->length(), 0.f);
  }
  const Problems problems = validateBuild(content.root());
  for (const std::string& line : problems.lines()) ADD_FAILURE() << line;
}

}  // namespace
