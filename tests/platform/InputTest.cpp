#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/platform/Input.h"

namespace engine {
namespace {

TEST(Input, QueuedBackKeyIsDownForExactlyOneFrame) {
  Context context;
  Input::beginFrame();
  Input::queueBackKey();
  EXPECT_FALSE(Input::backKeyDown()) << "not before the next frame";
  Input::beginFrame();
  EXPECT_TRUE(Input::backKeyDown());
  EXPECT_TRUE(Input::backKeyDown()) << "reading does not consume it";
  Input::beginFrame();
  EXPECT_FALSE(Input::backKeyDown());
}

TEST(Input, AxesHoldForTheNextFrameOnly) {
  Context context;
  Input::beginFrame();
  Input::setAxes(1.5f, -2.f, 0.25f);
  EXPECT_EQ(Input::axis("Mouse X"), 0.f) << "not before the next frame";
  Input::beginFrame();
  EXPECT_EQ(Input::axis("Mouse X"), 1.5f);
  EXPECT_EQ(Input::axis("Mouse Y"), -2.f);
  EXPECT_EQ(Input::axis("Mouse ScrollWheel"), 0.25f);
  EXPECT_EQ(Input::axis("Horizontal"), 0.f);
  EXPECT_EQ(Input::axis("mouse x"), 0.f) << "names are exact";
  Input::beginFrame();
  EXPECT_EQ(Input::axis("Mouse X"), 0.f);
  EXPECT_EQ(Input::axis("Mouse ScrollWheel"), 0.f);
}

TEST(Input, HeldKeysStayUntilReleasedAndEachReleaseLetsGoOfItsOwn) {
  Context context;
  Input::setKeyHeld("w", true);
  Input::setKeyHeld("pad.a", true);
  Input::beginFrame();
  EXPECT_TRUE(Input::keyHeld("w")) << "held across frames";
  EXPECT_TRUE(Input::keyHeld("pad.a"));
  EXPECT_FALSE(Input::keyHeld("s"));
  Input::releasePad();  // the controller went away
  EXPECT_TRUE(Input::keyHeld("w"));
  EXPECT_FALSE(Input::keyHeld("pad.a"));
  Input::setKeyHeld("pad.a", true);
  Input::releaseKeys();  // the window lost the keyboard
  EXPECT_FALSE(Input::keyHeld("w"));
  EXPECT_TRUE(Input::keyHeld("pad.a"));
  Input::setKeyHeld("pad.a", false);
  EXPECT_FALSE(Input::keyHeld("pad.a"));
}

TEST(Input, ThePointerAcrossTheWindowIsClampedAndEmptyOutside) {
  Context context;
  EXPECT_FALSE(Input::pointerAcross().has_value());
  Input::setPointerAcross(0.25f);
  EXPECT_EQ(Input::pointerAcross(), 0.25f);
  Input::setPointerAcross(1.5f);
  EXPECT_EQ(Input::pointerAcross(), 1.f);
  Input::setPointerAcross(std::nullopt);
  EXPECT_FALSE(Input::pointerAcross().has_value());
}

}  // namespace
}  // namespace engine
