/*
 * Makes clips from samples handed over by code or from a WAV file on disk. make checks the shape
 * of the samples and takes them over by move, while load reads the whole file into memory and
 * leaves the parsing to fromWav.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(int channels, int rate, std::vector<std::int16_t> samples)
    : channels_(channels), rate_(rate), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::make(std::string name, int channels, int rate,
                                           std::vector<std::int16_t> samples) {
  assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
  assert(rate > 0 && "a clip needs a sample rate");
  // A stereo clip of 6 samples has 3 frames; 5 samples would leave half a frame and trip this.
  assert(samples.size() % std::size_t(channels) == 0 && "samples hold whole frames");
  std::shared_ptr<AudioClip> clip(new AudioClip(channels, rate, std::move(samples)));
  clip->path = std::move(name);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("audio clip '" + file.string() + "': cannot open the file");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    return fromWav(bytes, name);
  } catch (const std::runtime_error& e) {
    // The errors of fromWav give only the reason, so the file name is added here.
    throw std::runtime_error("audio clip '" + file.string() + "': " + e.what());
  }
}

}  // namespace engine
