#include <gtest/gtest.h>

#include "engine/platform/Input.h"

namespace engine {
namespace {

TEST(Input, QueuedBackKeyIsDownForExactlyOneFrame) {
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

}  // namespace
}  // namespace engine
