#pragma once
// A runtime with the audio types registered, sound events recorded, and clips made in code.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Events.h"
#include "engine/core/Runtime.h"

namespace test {

// A clip of `seconds` of a quiet tone, at 22050 Hz mono.
inline std::shared_ptr<engine::AudioClip> tone(const std::string& name, double seconds) {
  std::vector<std::int16_t> samples(std::size_t(seconds * 22050));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t((i % 50) * 40 - 1000);
  return engine::AudioClip::make(name, 1, 22050, std::move(samples));
}

class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("ALSOFT_DRIVERS", "null", 0);  // before the first OpenAL call; ctest sets it already
    engine::registerAudioTypes();
  }
  void SetUp() override { engine::events::setRecording(true); }

  void run(int frames, float dt = 1.f / 60) {
    for (int i = 0; i < frames; ++i) rt.frame(dt);
  }
  engine::AudioSource& sourceOn(engine::SceneObject& o, std::shared_ptr<engine::AudioClip> clip) {
    auto& s = o.addComponent<engine::AudioSource>();
    s.setClip(std::move(clip));
    return s;
  }

  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
};

}  // namespace test
