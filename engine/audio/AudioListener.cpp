/*
 * Keeps a process-wide volume and a list of enabled listeners in the order they were enabled;
 * OnEnable appends, OnDisable removes, and active returns the front.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
float listenerVolume = 1.f;
std::vector<Handle<AudioListener>>& listeners() {
  static std::vector<Handle<AudioListener>> enabled;
  return enabled;
}
}  // namespace

float AudioListener::volume() { return listenerVolume; }
// NaN becomes 0 before the clamp, since ordered comparisons with NaN are false and it could slip
// through.
void AudioListener::setVolume(float volume) { listenerVolume = clamp01(std::isnan(volume) ? 0.f : volume); }

AudioListener* AudioListener::active() {
  auto& list = listeners();
  std::erase_if(list, [](const Handle<AudioListener>& h) { return !h; });  // destroyed without OnDisable
  return list.empty() ? nullptr : list.front().get();
}

void AudioListener::OnEnable() { listeners().emplace_back(this); }

void AudioListener::OnDisable() { std::erase(listeners(), Handle<AudioListener>(this)); }

}  // namespace engine
