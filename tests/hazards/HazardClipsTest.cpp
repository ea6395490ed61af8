// The hazards' clips that sr_synth wrote into content/audio: their lengths are the game's timings
// (the click is the pause before the blast, the siren the warning, the roar the flight), the
// one-shots start and end in silence and the ambience loops join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"

namespace {

TEST(HazardClips, LengthsAsTheHazardsTimeThemAndCleanEdges) {
  const struct {
    const char* name;
    float minLength, maxLength;
    bool loops;
  } cases[] = {
      {"audio/mine_click.wav", 1.f, 1.f, false},      {"audio/explosion.wav", 2.f, 4.f, false},
      {"audio/launcher_siren.wav", 3.f, 3.f, false},  {"audio/launch_roar.wav", 2.f, 3.f, false},
      {"audio/distant_firing.wav", 8.f, 8.f, true},   {"audio/helicopter.wav", 8.f, 8.f, true},
  };
  engine::Context context;
  context.setContentRoot(std::filesystem::path(SR_SOURCE_DIR) / "content");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = engine::Assets::load<engine::AudioClip>(c.name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GE(clip->length(), c.minLength - 0.001f);
    EXPECT_LE(clip->length(), c.maxLength + 0.001f);
    const auto& s = clip->samples();
    if (c.loops) {
      const std::size_t n = s.size(), near = 44;  // 2 ms each way of the seam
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

}  // namespace
