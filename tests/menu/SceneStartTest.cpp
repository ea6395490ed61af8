// A scene that has swapped in but not yet started is not drawn: its first picture shows what its
// start work made of it (the music off as stored, the garage open on a return from a level).
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/ScenePlay.h"
#include "app/GameHost.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/foundations/SaveState.h"

namespace test {
namespace {

class SceneStart : public ScenePlay {
 protected:
  SceneStart() : ScenePlay("", -1, std::nullopt) {}
};

TEST_F(SceneStart, TheFrameInWhichAFreshSceneSwapsInIsNotDrawn) {
  engine::log::setQuietBelow(engine::log::Level::Error);
  app::GameHost& host = *host_;
  game::save::setMusic(1);
  ASSERT_FALSE(host.loadScene(0)->failed());
  host.frame(1.f / 60.f);
  ASSERT_EQ(host.runtime().sceneIndex(), 0);
  auto* music = host.runtime().find("Main Camera")->getComponent<engine::AudioSource>();
  ASSERT_TRUE(music);
  EXPECT_TRUE(host.sceneStarting());
  EXPECT_TRUE(music->enabled()) << "as the scene file has it: this frame must not be shown";
  host.frame(1.f / 60.f);
  EXPECT_FALSE(host.sceneStarting());
  EXPECT_FALSE(music->enabled()) << "the menu's start has applied the stored music setting";
}

}  // namespace
}  // namespace test
