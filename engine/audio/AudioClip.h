#pragma once
// A sound held in memory as 16-bit interleaved samples, loaded from a WAV file or made in code.
// Its asset name ("audio/click.wav") is the name sound events carry.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace engine {

class AudioClip : public Asset {
 public:
  // Throws std::runtime_error naming the file and the reason when the file is not a usable WAV.
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& file, const std::string& name);
  // Throws std::runtime_error with the reason (no file name) when the bytes are not a usable WAV.
  static std::shared_ptr<AudioClip> fromWav(std::span<const std::uint8_t> bytes, const std::string& name);
  // A clip made in code; `samples` interleaves the channels (mono or stereo).
  static std::shared_ptr<AudioClip> make(std::string name, int channels, int rate, std::vector<std::int16_t> samples);

  const std::string& name() const { return path; }
  float length() const { return rate_ > 0 ? float(double(frames()) / rate_) : 0.f; }  // seconds
  int channels() const { return channels_; }
  int rate() const { return rate_; }  // sample frames per second
  std::size_t frames() const { return samples_.size() / std::size_t(channels_); }
  const std::vector<std::int16_t>& samples() const { return samples_; }

  // The clip as a 16-bit PCM WAV file.
  std::vector<std::uint8_t> toWav() const;

 private:
  AudioClip(int channels, int rate, std::vector<std::int16_t> samples);
  int channels_;
  int rate_;
  std::vector<std::int16_t> samples_;
};

}  // namespace engine
