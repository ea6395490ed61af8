#include <gtest/gtest.h>
#include "AudioFixture.h"
TEST(AudioClip, Builds) { EXPECT_EQ(test::tone("a", 1.0)->frames(), 22050u); }
