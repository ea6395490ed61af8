/*
 * Sums notes, noise and steady partials into one float buffer, where levels may pass 1 until
 * clip() scales the loudest sample to the requested peak and rounds to 16 bits.
 * amplitudeModulate() and softClip() rewrite what the buffer holds at that moment, so call them
 * after the sounds they should shape and before clip(), which leaves the track unchanged.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

// A raised-cosine ramp from 0 to 1: no corner, so no click.
double ramp(double x) { return x <= 0 ? 0 : x >= 1 ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * x); }
}  // namespace

double noteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Track::Track(double seconds, bool loops) : samples_(std::size_t(std::lround(seconds * kRate)), 0.f), loops_(loops) {}

void Track::add(std::size_t i, float v) {
  // In a loop of 22050 samples, index 22060 adds to sample 10; a one-shot drops it. The modulo
  // needs a loop of at least one sample.
  if (loops_) samples_[i % samples_.size()] += v;
  else if (i < samples_.size()) samples_[i] += v;
}

void Track::play(const Note& note, const Timbre& t) {
  const std::size_t first = std::size_t(std::lround(note.start * kRate));
  const std::size_t count = std::size_t(std::lround(note.length * kRate));
  // Log of the pitch ratio per second: 440 to 880 Hz over 0.5 s gives 1.386, so halfway through,
  // exp(1.386 * 0.25) puts the pitch at 622 Hz.
  const double glide = note.endHz > 0 ? std::log(note.endHz / note.hz) / note.length : 0;
  double phase = 0;
  for (std::size_t n = 0; n < count; ++n) {
    const double time = double(n) / kRate;
    const double vibrato = 1 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
    const double hz = note.hz * std::exp(glide * time) * vibrato;
    // Summed step by step because hz changes during the note; sin(hz * time) would give the wrong
    // pitch under glide or vibrato.
    phase += kTwoPi * hz / kRate;
    const double envelope = ramp(time / t.attack) * ramp((note.length - time) / t.release) * std::exp(-t.decay * time);
    double v = 0;
    for (std::size_t h = 0; h < t.harmonics.size(); ++h) {
      if ((h + 1) * hz >= kRate / 2.0) break;  // above Nyquist it would fold back as noise
      v += t.harmonics[h] * std::exp(-t.brightDecay * double(h) * time) * std::sin(double(h + 1) * phase);
    }
    add(first + n, float(note.gain * envelope * v));
  }
}

void Track::noise(double start, double length, float gain, double decay, std::uint32_t seed) {
  const std::size_t first = std::size_t(std::lround(start * kRate));
  const std::size_t count = std::size_t(std::lround(length * kRate));
  // Xorshift never leaves zero, so the low bit is forced on; seeds 6 and 7 therefore sound the
  // same.
  std::uint32_t x = seed | 1u;
  float last = 0;
  for (std::size_t n = 0; n < count; ++n) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;  // xorshift: the same sound on every run
    const float white = float(x) / 4294967295.f * 2.f - 1.f;
    const double time = double(n) / kRate;
    const double envelope = ramp(time / 0.001) * ramp((length - time) / 0.005) * std::exp(-decay * time);
    // Subtracting the previous sample is the high-pass: slow changes nearly cancel, fast ones
    // remain.
    add(first + n, float(gain * envelope * (white - last)));
    last = white;
  }
}

void Track::partial(double hz, float gain, double phase) {
  for (std::size_t n = 0; n < samples_.size(); ++n)
    samples_[n] += gain * float(std::sin(kTwoPi * hz * double(n) / kRate + phase));
}

void Track::amplitudeModulate(double hz, float depth) {
  for (std::size_t n = 0; n < samples_.size(); ++n)
    samples_[n] *= 1.f - depth * 0.5f * float(1 - std::cos(kTwoPi * hz * double(n) / kRate));
}

void Track::softClip(float drive) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  if (loudest == 0) return;
  // Dividing by tanh(drive) keeps the loudest sample at 1 in magnitude. With drive 2, a sample at
  // half the peak rises to 0.76 / 0.96 = 0.79.
  for (float& s : samples_) s = std::tanh(drive * s / loudest) / std::tanh(drive);
}

std::shared_ptr<engine::AudioClip> Track::clip(const std::string& name, float peak) const {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  const float scale = loudest > 0 ? peak * 32767.f / loudest : 0.f;
  std::vector<std::int16_t> pcm(samples_.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = std::int16_t(std::lround(samples_[i] * scale));
  if (loops_ && !pcm.empty() && std::abs(pcm.front()) > 1) {
    // Start a loop at the zero crossing nearest its start, so its very first sample does not click.
    const std::size_t n = pcm.size();
    // Searches outward in both directions for a rising crossing. Rotating keeps the cyclic order,
    // so the loop's join is unaffected; with no crossing found, the order stays as it was.
    for (std::size_t d = 0; d < n / 2; ++d) {
      const std::size_t ahead = d, behind = (n - d) % n;
      const auto crosses = [&](std::size_t i) { return pcm[(i + n - 1) % n] < 0 && pcm[i] >= 0; };
      if (crosses(ahead) || crosses(behind)) {
        std::rotate(pcm.begin(), pcm.begin() + std::ptrdiff_t(crosses(ahead) ? ahead : behind), pcm.end());
        break;
      }
    }
  }
  return engine::AudioClip::make(name, 1, kRate, std::move(pcm));
}

}  // namespace synth
