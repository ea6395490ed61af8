#include "tools/synth/HazardSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "tools/synth/Synth.h"

namespace synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Noise shaped by hand: bursts, rumbles and roars want low-passed noise under an envelope,
// which the note synthesiser does not make.
class Buffer {
 public:
  explicit Buffer(double seconds) : samples_(std::size_t(std::lround(seconds * kRate)), 0.f) {}
  std::size_t size() const { return samples_.size(); }
  double seconds() const { return double(size()) / kRate; }

  // Noise low-passed at `hz` from `start`, its loudness `envelope(t)` seconds into it; wraps
  // around the end when `wraps` (for loops).
  template <class Envelope>
  void noise(double start, double length, double hz, float gain, std::uint32_t seed, Envelope envelope, bool wraps = false) {
    std::uint32_t x = seed | 1u;
    const double a = 1 - std::exp(-kTwoPi * hz / kRate);
    double low = 0, lower = 0;
    const std::size_t first = std::size_t(std::lround(start * kRate));
    const std::size_t count = std::size_t(std::lround(length * kRate));
    for (std::size_t n = 0; n < count; ++n) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      const double white = double(x) / 4294967295.0 * 2 - 1;
      low += a * (white - low);
      lower += a * (low - lower);  // two poles: a duller rumble
      add(first + n, float(gain * envelope(double(n) / kRate) * lower), wraps);
    }
  }
  // Noise that repeats without a seam over the whole buffer: its start is rendered past the end
  // and cross-faded there, so the last sample runs on into the first.
  template <class Envelope>
  void loopNoise(double hz, float gain, std::uint32_t seed, Envelope envelope) {
    constexpr double kFade = 0.1;
    const double loop = seconds();
    noise(loop - kFade, loop + kFade, hz, gain, seed, [&](double t) {
      const double fade = std::min({1.0, t / kFade, (loop + kFade - t) / kFade});
      return fade * envelope(std::fmod(t - kFade + loop, loop));
    }, true);
  }
  // A sine gliding exponentially from `hz` to `endHz`, under an envelope.
  template <class Envelope>
  void tone(double start, double length, double hz, double endHz, float gain, Envelope envelope) {
    double phase = 0;
    const std::size_t first = std::size_t(std::lround(start * kRate));
    const std::size_t count = std::size_t(std::lround(length * kRate));
    for (std::size_t n = 0; n < count; ++n) {
      const double t = double(n) / kRate;
      phase += kTwoPi * hz * std::pow(endHz / hz, t / length) / kRate;
      add(first + n, float(gain * envelope(t) * std::sin(phase)), false);
    }
  }
  void put(std::size_t i, float v) { add(i, v, false); }
  std::shared_ptr<engine::AudioClip> clip(const std::string& name, float peak) const {
    float top = 1e-6f;
    for (float s : samples_) top = std::max(top, std::abs(s));
    std::vector<std::int16_t> pcm(size());
    for (std::size_t i = 0; i < size(); ++i) pcm[i] = std::int16_t(std::lround(samples_[i] / top * peak * 32767.f));
    return engine::AudioClip::make(name, 1, kRate, std::move(pcm));
  }

 private:
  void add(std::size_t i, float v, bool wraps) {
    if (wraps) i %= size();
    if (i < size()) samples_[i] += v;
  }
  std::vector<float> samples_;
};

double fadeIn(double t, double seconds) { return std::min(1.0, t / seconds); }

// The mine arming under a wheel: a hard metallic click, a spring's short ring, a second click as
// the striker cocks, then a held silence. Its length is the pause before the blast.
std::shared_ptr<engine::AudioClip> mineClick() {
  Track t(1.0, false);
  const Timbre metal{{1.f, 0.6f, 0.45f, 0.3f, 0.2f}, 0.0005, 0.02, 60, 30};
  t.play({0, 0.08, 2600, 0, 0.6f}, metal);
  t.noise(0, 0.03, 0.5f, 160, 101);
  t.play({0.02, 0.3, 1320, 1250, 0.12f}, {{1.f, 0.f, 0.4f}, 0.001, 0.05, 12, 6});  // the spring
  t.play({0.38, 0.06, 3100, 0, 0.45f}, metal);
  t.noise(0.38, 0.02, 0.4f, 200, 202);
  return t.clip("audio/mine_click.wav", 0.7f);
}

// The blast: a crack, a deep thump falling in pitch and a rumble that rolls away.
std::shared_ptr<engine::AudioClip> explosion() {
  Buffer b(3.2);
  b.noise(0, 0.25, 6000, 1.f, 11, [](double t) { return fadeIn(t, 0.001) * std::exp(-t * 25); });
  b.tone(0, 1.2, 70, 28, 0.9f, [](double t) { return fadeIn(t, 0.004) * std::exp(-t * 3.5); });
  b.noise(0, 3.2, 420, 3.f, 12, [](double t) { return fadeIn(t, 0.01) * std::exp(-t * 1.6) * (1 - t / 3.2); });
  b.noise(0.05, 2.0, 140, 4.f, 13, [](double t) { return fadeIn(t, 0.05) * std::exp(-t * 1.2) * (1 - t / 2.0); });
  return b.clip("audio/explosion.wav", 0.85f);
}

// The launcher's warning: an air-raid siren wailing up and down twice, 3 s in all.
std::shared_ptr<engine::AudioClip> launcherSiren() {
  Buffer b(3.0);
  const float harmonics[] = {1.f, 0.45f, 0.25f, 0.12f};
  double phase = 0;
  for (std::size_t n = 0; n < b.size(); ++n) {
    const double t = double(n) / kRate;
    const double hz = 520 + 260 * (0.5 - 0.5 * std::cos(kTwoPi * t / 1.5));  // up and down each 1.5 s
    phase += kTwoPi * hz / kRate;
    double v = 0;
    for (int h = 0; h < 4; ++h) v += harmonics[h] * std::sin(phase * (h + 1));
    b.put(n, float(v * fadeIn(t, 0.05) * std::min(1.0, (3.0 - t) / 0.15)));
  }
  return b.clip("audio/launcher_siren.wav", 0.6f);
}

// The launch: a rocket motor's roar, loud at once, steady, thinning as the missile goes.
std::shared_ptr<engine::AudioClip> launchRoar() {
  constexpr double length = 2.5;
  Buffer b(length);
  const auto body = [](double t) { return fadeIn(t, 0.03) * std::min(1.0, (length - t) / 0.8); };
  b.noise(0, length, 900, 2.f, 21, body);
  b.noise(0, length, 3500, 0.6f, 22, [&](double t) { return body(t) * (0.6 + 0.4 * std::sin(kTwoPi * 13 * t)); });
  b.noise(0, 0.4, 8000, 1.f, 23, [](double t) { return fadeIn(t, 0.002) * std::exp(-t * 12); });  // the ignition's bang
  b.tone(0, length, 90, 60, 0.3f, body);
  return b.clip("audio/launch_roar.wav", 0.8f);
}

// Distant firing, 8 s round: rifle bursts and two far thumps, dulled by distance.
std::shared_ptr<engine::AudioClip> distantFiring() {
  Buffer b(8.0);
  const auto shot = [](double t) { return fadeIn(t, 0.002) * std::exp(-t * 18); };
  const double bursts[][2] = {{0.4, 5}, {1.9, 3}, {3.3, 7}, {5.6, 4}, {6.8, 2}};  // start, rounds
  std::uint32_t seed = 31;
  for (const auto& burst : bursts)
    for (int i = 0; i < int(burst[1]); ++i) b.noise(burst[0] + 0.11 * i, 0.35, 1400, 1.f, seed++, shot, true);
  for (double at : {2.6, 6.1})
    b.noise(at, 1.8, 180, 3.f, seed++, [](double t) { return fadeIn(t, 0.01) * std::exp(-t * 2.2); }, true);
  b.loopNoise(300, 0.08f, 77, [](double) { return 1.0; });  // the air between
  return b.clip("audio/distant_firing.wav", 0.5f);
}

// A helicopter passing: rotor thumps 5 times a second over turbine whine, swelling as it comes
// over and fading away, 8 s round.
std::shared_ptr<engine::AudioClip> helicopter() {
  constexpr double length = 8.0;
  Buffer b(length);
  const auto pass = [](double t) { return 0.25 + 0.75 * std::pow(std::sin(std::numbers::pi * t / length), 2.0); };
  b.loopNoise(260, 4.f, 41, [&](double t) {
    // 5 blade passes a second, a whole number in the loop; the seam falls between two of them.
    const double beat = std::fmod(t * 5.0 + 0.5, 1.0);
    return pass(t) * (0.25 + std::min(1.0, beat / 0.02) * std::exp(-beat * 9));
  });
  for (std::size_t n = 0; n < b.size(); ++n) {
    const double t = double(n) / kRate;
    b.put(n, float(0.05 * pass(t) * std::sin(kTwoPi * 1500 * t)));  // 1500 Hz: whole cycles in the loop
  }
  return b.clip("audio/helicopter.wav", 0.55f);
}

}  // namespace

const std::vector<Sound>& hazardSounds() {
  static const std::vector<Sound> all = {
      {"mine_click.wav", mineClick},         {"explosion.wav", explosion},
      {"launcher_siren.wav", launcherSiren}, {"launch_roar.wav", launchRoar},
      {"distant_firing.wav", distantFiring}, {"helicopter.wav", helicopter},
  };
  return all;
}

}  // namespace synth
