// Two games one after the other in one process, as the tests and the attract mode play them:
// nothing the first leaves behind reaches the second. Each game's context holds it all.
#include "../support/ScenePlay.h"
#include "engine/core/Assets.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Sprite.h"

namespace test {
namespace {

class TwoGames : public ScenePlay {};

TEST_F(TwoGames, TheSecondStartsClean) {
  engine::Input::setKeyHeld("w", true);
  drive(1.f);
  setInt("Cash", 500);
  const auto cached = engine::Assets::load<engine::Sprite>("sprites/arrow_left.png");
  engine::Application::quit();  // recorded as an event the driver has not read
  ASSERT_TRUE(engine::Application::quitRequested());

  endGame();
  engine::test::TempDir otherData;
  startGame(otherData.path());
  EXPECT_FALSE(engine::Input::keyHeld("w")) << "no key is held";
  EXPECT_EQ(engine::context().get<game::PlayerInput>().read().throttle, 0.f) << "the driver's pedal is up";
  EXPECT_EQ(prefInt("Cash"), 0) << "the first game's store is not this one's";
  EXPECT_NE(engine::Assets::load<engine::Sprite>("sprites/arrow_left.png"), cached) << "the asset is read anew";
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_EQ(events(), std::vector<json>{}) << "no event of the first game";
}

}  // namespace
}  // namespace test
