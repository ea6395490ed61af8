#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Context.h"

namespace engine {
namespace {
// The context's: a new game starts at full volume with no listener.
struct Listening {
  float volume = 1.f;
  std::vector<Handle<AudioListener>> enabled;
};
Listening& listening() { return context().get<Listening>(); }
std::vector<Handle<AudioListener>>& listeners() { return listening().enabled; }
}  // namespace

float AudioListener::volume() { return listening().volume; }
void AudioListener::setVolume(float volume) { listening().volume = clamp01(std::isnan(volume) ? 0.f : volume); }

AudioListener* AudioListener::active() {
  auto& list = listeners();
  std::erase_if(list, [](const Handle<AudioListener>& h) { return !h; });  // destroyed without OnDisable
  return list.empty() ? nullptr : list.front().get();
}

void AudioListener::OnEnable() { listeners().emplace_back(this); }

void AudioListener::OnDisable() { std::erase(listeners(), Handle<AudioListener>(this)); }

}  // namespace engine
