// The truck's seven looping clips, as sr_synth writes them: loadable, and seamless at the loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"

TEST(TruckClips, EveryTruckLoopLoadsAndJoinsWithoutAClick) {
  const char* clips[] = {"audio/engine_idle.wav", "audio/engine_load.wav", "audio/gearbox_whine.wav",
                         "audio/tyre_skid.wav",   "audio/wind.wav",        "audio/suspension_knock.wav",
                         "audio/reverse_beeper.wav"};
  engine::Context context;
  context.setContentRoot(std::filesystem::path(SR_SOURCE_DIR) / "content");
  for (const char* name : clips) {
    SCOPED_TRACE(name);
    const auto clip = engine::Assets::load<engine::AudioClip>(name);
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->length(), 0.5f);
    const auto& s = clip->samples();
    const std::size_t n = s.size(), near = 44;
    int steepest = 0;
    for (std::size_t i = 1; i < near; ++i)
      steepest = std::max({steepest, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
    EXPECT_LE(std::abs(s.front() - s.back()), 2 * steepest + 16) << "the loop point clicks";
  }
}
