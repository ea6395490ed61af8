// The countdown's "{0:00}:{1:00}" display, including the value the frozen time can reach.
#include <gtest/gtest.h>

#include "game/level/GameManager.h"

TEST(CountdownText, TwoDigitZeroPaddedMinutesAndSeconds) {
  struct Case {
    int minutes, seconds;
    const char* shown;
  };
  const Case cases[] = {{2, 0, "02:00"}, {0, 1, "00:01"}, {0, 0, "00:00"},  {3, 20, "03:20"},
                        {12, 5, "12:05"}, {120, 0, "120:00"}, {0, -1, "00:-01"}};
  for (const Case& c : cases) EXPECT_EQ(game::countdownText(c.minutes, c.seconds), c.shown);
}
