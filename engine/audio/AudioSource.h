#pragma once
// A sound emitter on a scene object. Whether it plays follows real time and its clip's length,
// whatever the time scale, and is the same with or without an output device; the output
// (AudioOutput) only voices what the sources say.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioSource : public Component {
  SR_COMPONENT(AudioSource)
 public:
  // From the start, cutting off what played; records a "sound" event. Without a clip, or while
  // the source is disabled or its object inactive, it does nothing.
  void Play();
  void Stop();
  bool isPlaying() const;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(const std::shared_ptr<AudioClip>& clip);  // a different clip stops the source
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1
  bool loop() const { return loop_; }
  void setLoop(bool loop);  // turned off while playing, the current pass still ends
  float minDistance() const { return minDistance_; }
  void setMinDistance(float metres);  // kept above zero
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float blend);  // 0 = 2D, 1 = fully 3D, clamped
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool play) { playOnEnable_ = play; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void reflect(TypeBuilder<AudioSource>& t);

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.f;
  bool loop_ = false;
  float minDistance_ = 1.f;
  float spatialBlend_ = 0.f;
  bool playOnEnable_ = false;
  bool playing_ = false;
  double startedAt_ = 0;  // real seconds (Time::unscaledTime)
};

}  // namespace engine
