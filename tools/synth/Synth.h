#pragma once
// A tiny additive synthesiser: notes made of a few harmonics under an envelope, mixed into a
// buffer that may wrap around (a loop renders its overhang into its own start, so it joins).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace synth {

inline constexpr int kRate = 22050;

double noteHz(int midiNote);  // 69 = A4 = 440 Hz

struct Timbre {
  std::vector<float> harmonics{1.f};  // amplitude of each multiple of the pitch
  double attack = 0.005;              // seconds of fade-in
  double release = 0.05;              // seconds of fade-out before the note ends
  double decay = 0;                   // exponential decay per second of the fundamental
  double brightDecay = 0;             // extra decay per second for each harmonic above the first
  double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
};

struct Note {
  double start = 0, length = 0.1;  // seconds
  double hz = 440, endHz = 0;      // endHz > 0: an exponential glide across the note
  float gain = 0.5f;
};

class Track {
 public:
  Track(double seconds, bool loops);
  void play(const Note& note, const Timbre& timbre);
  // A burst of noise, high-passed so it sounds like a tap, fading by `decay` per second.
  void noise(double start, double length, float gain, double decay, std::uint32_t seed);
  // A steady partial that must fit the loop: its frequency times the length is a whole number.
  void partial(double hz, float gain, double phase);
  void amplitudeModulate(double hz, float depth);
  void softClip(float drive);  // a gentle saturation of the whole track, for a brassy edge
  // Scaled to the peak (0..1 of full scale) as a 16-bit mono clip.
  std::shared_ptr<engine::AudioClip> clip(const std::string& name, float peak) const;

 private:
  void add(std::size_t i, float v);
  std::vector<float> samples_;
  bool loops_;
};

}  // namespace synth
