#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
constexpr float kSmallestDistance = 1e-3f;  // OpenAL refuses a negative reference distance
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
  t.property("clip", &AudioSource::clip, &AudioSource::setClip)
      .property("volume", &AudioSource::volume, &AudioSource::setVolume)
      .property("loop", &AudioSource::loop, &AudioSource::setLoop)
      .property("minDistance", &AudioSource::minDistance, &AudioSource::setMinDistance)
      .property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::setSpatialBlend)
      .property("playOnEnable", &AudioSource::playOnEnable, &AudioSource::setPlayOnEnable)
      .readOnly("playing", &AudioSource::isPlaying);
  t.method("Play", &AudioSource::Play).method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    log::warn("AudioSource on '", context().runtime().pathOf(gameObject()), "' is disabled; it does not play");
    return;
  }
  playing_ = true;
  startedAt_ = Time::unscaledTime();
  events::record("sound", {{"clip", clip_->name()}, {"source", context().runtime().pathOf(gameObject())}});
  if (AudioOutput* out = context().audio()) out->voice(*this);
}

void AudioSource::Stop() {
  playing_ = false;
  if (AudioOutput* out = context().audio()) out->release(*this);
}

// playing_ stays set when a clip runs out; elapsed time decides. A 2 s clip started at 10.0 reads
// true at 11.9 and false at 12.0 unless it loops.
bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  return loop_ || Time::unscaledTime() - startedAt_ < double(clip_->length());
}

void AudioSource::setClip(const std::shared_ptr<AudioClip>& clip) {
  if (clip == clip_) return;
  // Stopping before the swap keeps the old start time from being measured against the new clip's
  // length.
  if (playing_) Stop();
  clip_ = clip;
}

void AudioSource::setVolume(float volume) { volume_ = clamp01(std::isnan(volume) ? 0.f : volume); }

void AudioSource::setLoop(bool loop) {
  if (playing_ && !isPlaying()) playing_ = false;  // a pass that already ended stays ended
  if (loop_ && !loop && isPlaying() && clip_->length() > 0) {
    // Keep the pass in progress: the source ends where this pass of the clip ends.
    const double length = clip_->length();
    // Started at 10 with a 3 s clip and now at 18, 8 s have passed, 2 of them in this pass; the
    // start moves to 16 and the sound ends at 19.
    startedAt_ = Time::unscaledTime() - std::fmod(Time::unscaledTime() - startedAt_, length);
  }
  loop_ = loop;
}

// std::max would hand back a NaN first argument, so NaN is replaced beforehand.
void AudioSource::setMinDistance(float metres) { minDistance_ = std::isnan(metres) ? 1.f : std::max(metres, kSmallestDistance); }

void AudioSource::setSpatialBlend(float blend) { spatialBlend_ = clamp01(std::isnan(blend) ? 0.f : blend); }

void AudioSource::OnEnable() {
  if (playOnEnable_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
