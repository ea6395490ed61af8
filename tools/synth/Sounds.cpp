#include "tools/synth/Sounds.h"

#include <cmath>
#include <numbers>

#include "tools/synth/Synth.h"

namespace synth {
namespace {

// A button press: a short bright tap.
std::shared_ptr<engine::AudioClip> click() {
  Track t(0.06, false);
  t.play({0, 0.05, 1800, 0, 0.6f}, {{1.f, 0.3f, 0.1f}, 0.001, 0.015, 70, 40});
  t.play({0, 0.05, 600, 0, 0.3f}, {{1.f, 0.2f}, 0.001, 0.015, 90});
  t.noise(0, 0.02, 0.25f, 200, 7);
  return t.clip("audio/click.wav", 0.6f);
}

// Level complete: a rising major arpeggio ending on a held chord.
std::shared_ptr<engine::AudioClip> complete() {
  Track t(1.5, false);
  const Timbre bell{{1.f, 0.5f, 0.25f, 0.12f, 0.05f}, 0.004, 0.25, 2.5, 3};
  const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) t.play({0.12 * i, 0.5, noteHz(arpeggio[i]), 0, 0.35f}, bell);
  for (int note : {60, 64, 67, 72}) t.play({0.48, 1.0, noteHz(note), 0, 0.18f}, {{1.f, 0.3f, 0.1f}, 0.02, 0.5, 1.5, 2});
  t.play({0.48, 1.0, noteHz(84), 0, 0.3f}, bell);
  return t.clip("audio/complete.wav", 0.7f);
}

// Level failed: a soft tone and its lower fifth falling an octave.
std::shared_ptr<engine::AudioClip> fail() {
  Track t(1.1, false);
  const Timbre soft{{1.f, 0.45f, 0.25f, 0.12f, 0.06f}, 0.02, 0.3, 0.8, 1.5, 5, 0.006};
  t.play({0, 1.05, 440, 220, 0.5f}, soft);
  t.play({0, 1.05, 293.66, 146.83, 0.3f}, soft);
  return t.clip("audio/fail.wav", 0.6f);
}

// Parking zone entered: one clean beep.
std::shared_ptr<engine::AudioClip> parking() {
  Track t(0.2, false);
  t.play({0, 0.18, noteHz(84), 0, 0.5f}, {{1.f, 0.2f, 0.05f}, 0.006, 0.05});
  return t.clip("audio/parking.wav", 0.55f);
}

// Checkpoint reached: two bright bell notes a fourth apart, ringing out.
std::shared_ptr<engine::AudioClip> checkpoint() {
  Track t(0.8, false);
  const Timbre bell{{1.f, 0.45f, 0.2f, 0.1f}, 0.003, 0.2, 3.5, 4};
  t.play({0, 0.35, noteHz(88), 0, 0.4f}, bell);     // E6
  t.play({0.11, 0.68, noteHz(93), 0, 0.45f}, bell);  // A6
  return t.clip("audio/checkpoint.wav", 0.6f);
}

// The menu and level music: four calm bars, C Am F G, that loop without a seam.
std::shared_ptr<engine::AudioClip> music() {
  constexpr double beat = 0.5;  // 120 beats a minute: 16 beats are 8 seconds
  Track t(16 * beat, true);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int roots[4] = {48, 45, 41, 43};
  const Timbre pad{{1.f, 0.15f, 0.05f}, 0.5, 0.7, 0.2};
  const Timbre bass{{1.f, 0.4f, 0.2f}, 0.01, 0.3, 2.5, 2};
  const Timbre pluck{{1.f, 0.35f, 0.15f, 0.05f}, 0.005, 0.2, 4, 4};
  // One bar of eighth notes per chord; 0 rests.
  const int melody[4][8] = {{76, 0, 79, 0, 81, 79, 76, 0},
                            {72, 0, 76, 0, 74, 72, 69, 0},
                            {69, 0, 72, 0, 74, 72, 69, 0},
                            {71, 0, 74, 0, 79, 0, 74, 0}};
  for (int bar = 0; bar < 4; ++bar) {
    const double at = bar * 4 * beat;
    for (int note : chords[bar]) t.play({at, 4 * beat + 0.6, noteHz(note), 0, 0.1f}, pad);  // overlaps the next bar
    t.play({at, 1.8 * beat, noteHz(roots[bar]), 0, 0.3f}, bass);
    t.play({at + 2 * beat, 1.8 * beat, noteHz(roots[bar]), 0, 0.25f}, bass);
    for (int step = 0; step < 8; ++step)
      if (melody[bar][step]) t.play({at + step * beat / 2, 1.2 * beat, noteHz(melody[bar][step]), 0, 0.2f}, pluck);
  }
  return t.clip("audio/music.wav", 0.6f);
}

// The truck's air horn: two brassy tones a major third apart.
std::shared_ptr<engine::AudioClip> horn() {
  Track t(0.9, false);
  const Timbre brass{{1.f, 0.7f, 0.5f, 0.35f, 0.25f, 0.15f, 0.1f, 0.06f}, 0.03, 0.12, 0.2, 0, 6, 0.003};
  t.play({0, 0.9, 277.18, 0, 0.5f}, brass);
  t.play({0, 0.9, 349.23, 0, 0.4f}, brass);
  t.softClip(1.8f);
  return t.clip("audio/horn.wav", 0.7f);
}

// The indicator relay: a tick as the lamp lights and a softer tock as it goes dark, 1 s a cycle.
std::shared_ptr<engine::AudioClip> indicator() {
  Track t(1.0, true);
  t.play({0, 0.03, 2400, 0, 0.5f}, {{1.f, 0.3f}, 0.0015, 0.01, 120});
  t.play({0, 0.03, 800, 0, 0.4f}, {{1.f, 0.3f}, 0.0015, 0.01, 150});
  t.play({0.5, 0.03, 1900, 0, 0.3f}, {{1.f, 0.3f}, 0.0015, 0.01, 120});
  t.play({0.5, 0.03, 650, 0, 0.3f}, {{1.f, 0.3f}, 0.0015, 0.01, 150});
  return t.clip("audio/indicator.wav", 0.5f);
}

// A diesel at idle: firing pulses at 35 Hz, a lumpy beat, and a low roar. Every partial is a
// whole number of cycles in the 2 s loop, so the loop has no seam.
std::shared_ptr<engine::AudioClip> engineIdle() {
  constexpr double length = 2.0;
  Track t(length, true);
  std::uint32_t x = 12345;
  const auto random01 = [&] {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    return double(x) / 4294967295.0;
  };
  for (int h = 1; h <= 14; ++h) t.partial(35.0 * h, float(0.9 / std::pow(h, 1.1)), random01() * 2 * std::numbers::pi);
  t.partial(17.5, 0.35f, 0);
  for (double hz = 60; hz <= 400; hz += 1 / length)
    t.partial(hz, float(0.6 / hz), random01() * 2 * std::numbers::pi);
  t.amplitudeModulate(5.5, 0.3f);
  return t.clip("audio/engine_idle.wav", 0.6f);
}

// Periodic noise for a loop: partials on every frequency the loop length allows between two
// bounds, random phases, loudness falling as 1/hz^tilt. It repeats without a seam.
void loopNoise(Track& t, double length, double lowHz, double highHz, float gain, double tilt, std::uint32_t seed) {
  std::uint32_t x = seed;
  const auto random01 = [&] {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    return double(x) / 4294967295.0;
  };
  for (double hz = lowHz; hz <= highHz; hz += 1 / length)
    t.partial(hz, float(gain / std::pow(hz / lowHz, tilt)), random01() * 2 * std::numbers::pi);
}

// The diesel pulling hard: faster firing than at idle, more bite in the upper harmonics.
std::shared_ptr<engine::AudioClip> engineLoad() {
  constexpr double length = 2.0;
  Track t(length, true);
  for (int h = 1; h <= 20; ++h) t.partial(55.0 * h, float(0.8 / std::pow(h, 0.85)), 0.37 * h);
  t.partial(27.5, 0.3f, 0);
  loopNoise(t, length, 80, 900, 0.12f, 1.0, 777);
  t.amplitudeModulate(9.5, 0.2f);
  t.softClip(1.5f);
  return t.clip("audio/engine_load.wav", 0.6f);
}

// The gearbox: a thin whine of the gear teeth and its octave.
std::shared_ptr<engine::AudioClip> gearboxWhine() {
  constexpr double length = 1.0;
  Track t(length, true);
  t.partial(620, 0.6f, 0);
  t.partial(1240, 0.25f, 1.1);
  t.partial(1860, 0.08f, 2.3);
  loopNoise(t, length, 500, 800, 0.02f, 0.5, 99);
  t.amplitudeModulate(3, 0.15f);
  return t.clip("audio/gearbox_whine.wav", 0.4f);
}

// Tyres sliding: a hiss around a squeal that wavers.
std::shared_ptr<engine::AudioClip> tyreSkid() {
  constexpr double length = 1.0;
  Track t(length, true);
  loopNoise(t, length, 700, 3500, 0.05f, 0.7, 4242);
  t.partial(1100, 0.5f, 0);
  t.partial(1105, 0.3f, 0.5);  // a slow beat against the first: the squeal wavers
  t.partial(2200, 0.15f, 1.3);
  t.amplitudeModulate(7, 0.25f);
  return t.clip("audio/tyre_skid.wav", 0.5f);
}

// Wind past the cab: low rushing noise that swells slowly.
std::shared_ptr<engine::AudioClip> wind() {
  constexpr double length = 4.0;
  Track t(length, true);
  loopNoise(t, length, 60, 1200, 0.2f, 1.2, 31337);
  t.amplitudeModulate(0.5, 0.35f);
  return t.clip("audio/wind.wav", 0.5f);
}

// The suspension over rough ground: dull knocks at uneven times in a loop.
std::shared_ptr<engine::AudioClip> suspensionKnock() {
  Track t(1.6, true);
  const Timbre thud{{1.f, 0.5f, 0.2f}, 0.002, 0.08, 25, 20};
  const double at[] = {0.0, 0.23, 0.61, 0.78, 1.12, 1.37};
  const double hz[] = {70, 95, 60, 110, 80, 65};
  for (int i = 0; i < 6; ++i) {
    t.play({at[i], 0.18, hz[i], hz[i] * 0.7, 0.5f}, thud);
    t.noise(at[i], 0.04, 0.15f, 90, std::uint32_t(11 + i));
  }
  return t.clip("audio/suspension_knock.wav", 0.6f);
}

// The reversing alarm: a square-ish beep, half a second on, half off.
std::shared_ptr<engine::AudioClip> reverseBeeper() {
  Track t(1.0, true);
  t.play({0, 0.5, 1000, 0, 0.5f}, {{1.f, 0.f, 0.33f, 0.f, 0.2f, 0.f, 0.14f}, 0.01, 0.02});
  return t.clip("audio/reverse_beeper.wav", 0.5f);
}

}  // namespace

const std::vector<Sound>& sounds() {
  static const std::vector<Sound> all = {
      {"click.wav", click},         {"complete.wav", complete}, {"fail.wav", fail},
      {"parking.wav", parking},     {"checkpoint.wav", checkpoint}, {"music.wav", music},       {"horn.wav", horn},
      {"indicator.wav", indicator}, {"engine_idle.wav", engineIdle},
      {"engine_load.wav", engineLoad}, {"gearbox_whine.wav", gearboxWhine},
      {"tyre_skid.wav", tyreSkid},     {"wind.wav", wind},
      {"suspension_knock.wav", suspensionKnock}, {"reverse_beeper.wav", reverseBeeper},
  };
  return all;
}

}  // namespace synth
