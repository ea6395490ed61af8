// One input as a WAV file's bytes. A bad file is refused with std::runtime_error, as the
// asset loader expects; anything else escaping is a finding.
#include <cstdint>
#include <span>
#include <stdexcept>

#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    engine::AudioClip::fromWav(std::span<const std::uint8_t>(data, size), "fuzz.wav");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
