#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioFixture.h"
#include "engine/core/Context.h"

// The clips sr_synth wrote into content/audio: loadable by name, small, and free of clicks.
TEST(ContentClips, LoadByNameAndJoinWithoutClicks) {
  struct Case {
    const char* name;
    float minLength, maxLength;
    bool loops;
  };
  const Case cases[] = {
      {"audio/click.wav", 0.02f, 0.2f, false},   {"audio/complete.wav", 0.8f, 2.f, false},
      {"audio/fail.wav", 0.5f, 2.f, false},      {"audio/parking.wav", 0.05f, 0.5f, false},
      {"audio/music.wav", 8.f, 8.f, true},       {"audio/horn.wav", 0.3f, 2.f, false},
      {"audio/indicator.wav", 1.f, 1.f, true},   {"audio/engine_idle.wav", 0.5f, 4.f, true},
  };
  engine::Context context;
  context.setContentRoot(std::filesystem::path(SR_SOURCE_DIR) / "content");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = engine::Assets::load<engine::AudioClip>(c.name);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->rate(), 22050);
    EXPECT_GE(clip->length(), c.minLength);
    EXPECT_LE(clip->length(), c.maxLength);
    const auto& s = clip->samples();
    if (c.loops) {
      // The seam may step no further than the sound does on either side of it (2 ms each way).
      const std::size_t n = s.size(), near = 44;
      int steepest = 0;
      for (std::size_t i = 1; i < near; ++i)
        steepest = std::max({steepest, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
      EXPECT_LE(std::abs(s.front() - s.back()), 2 * steepest + 16) << "the loop point clicks";
    } else {
      EXPECT_LE(std::abs(s.front()), 64) << "starts from silence";
      EXPECT_LE(std::abs(s.back()), 64) << "fades out to silence";
    }
  }
}
