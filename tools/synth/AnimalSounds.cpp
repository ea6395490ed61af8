#include "tools/synth/AnimalSounds.h"

#include "tools/synth/Synth.h"

namespace synth {
namespace {

// A nasal voice: strong low harmonics and a reedy top, a little wobble.
const Timbre kBray{{1.f, 0.8f, 0.65f, 0.5f, 0.35f, 0.25f, 0.15f}, 0.01, 0.04, 1.5, 0.6, 11, 0.02};

// The zebra's bark: a high "kwa" and a run of falling, huffing "ha"s.
std::shared_ptr<engine::AudioClip> zebraCall(const char* name, double pitch, int huffs, std::uint32_t seed) {
  Track t(0.35 + 0.16 * huffs, false);
  t.play({0.0, 0.22, 520 * pitch, 760 * pitch, 0.5f}, kBray);
  t.noise(0.0, 0.05, 0.2f, 40, seed);
  for (int i = 0; i < huffs; ++i) {
    const double at = 0.26 + 0.16 * i, hz = (430 - 35 * i) * pitch;
    t.play({at, 0.12, hz, hz * 0.8, 0.4f - 0.04f * float(i)}, kBray);
    t.noise(at, 0.1, 0.12f, 25, seed + std::uint32_t(i) + 1);
  }
  t.softClip(1.6f);
  return t.clip(name, 0.6f);
}

// The antelope's alarm: a sharp snort through the nose and a short grunt under it.
std::shared_ptr<engine::AudioClip> antelopeCall(const char* name, double pitch, bool twice) {
  Track t(twice ? 0.75 : 0.45, false);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    const double at = 0.02 + 0.32 * i;
    t.noise(at, 0.22, 0.55f, 12, 900u + std::uint32_t(i));
    t.play({at, 0.2, 190 * pitch, 150 * pitch, 0.35f}, {{1.f, 0.6f, 0.3f, 0.15f}, 0.008, 0.06, 6, 2});
  }
  return t.clip(name, 0.6f);
}

// Hit: a heavy thud on the ground and a cry that breaks off.
std::shared_ptr<engine::AudioClip> death() {
  Track t(1.1, false);
  t.play({0.0, 0.35, 95, 45, 0.7f}, {{1.f, 0.5f, 0.2f}, 0.002, 0.1, 9, 10});
  t.noise(0.0, 0.12, 0.4f, 30, 4711);
  t.play({0.08, 0.7, 640, 300, 0.45f}, {{1.f, 0.7f, 0.5f, 0.3f, 0.2f}, 0.02, 0.25, 2.5, 1, 9, 0.04});
  t.noise(0.5, 0.2, 0.15f, 20, 4712);
  return t.clip("audio/animal_death.wav", 0.7f);
}

}  // namespace

const std::vector<Sound>& animalSounds() {
  static const std::vector<Sound> all = {
      {"zebra_call_1.wav", [] { return zebraCall("audio/zebra_call_1.wav", 1.0, 4, 311); }},
      {"zebra_call_2.wav", [] { return zebraCall("audio/zebra_call_2.wav", 1.12, 3, 411); }},
      {"antelope_call_1.wav", [] { return antelopeCall("audio/antelope_call_1.wav", 1.0, false); }},
      {"antelope_call_2.wav", [] { return antelopeCall("audio/antelope_call_2.wav", 1.1, true); }},
      {"animal_death.wav", death},
  };
  return all;
}

}  // namespace synth
