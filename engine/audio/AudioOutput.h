#pragma once
// Plays the scene's sources through OpenAL Soft, or stays silent when no device opens (or when
// asked to); the sources keep the same state either way. A device that goes away during play
// (OpenAL Soft reports it disconnected) turns the output silent, with one log line; the next
// start opens a device again. A subsystem of the context, reached by context().audio().
//
// Lifetime: either order works. Dropped before its runtime (Context::drop), it leaves the frame
// and the sources' later releases find no output; destroyed after, as the context does, it has
// already had every voice released by the runtime's OnDisable/OnDestroy calls.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/System.h"

namespace engine {

// Registers AudioSource and AudioListener for scene files and the driver.
void registerAudioTypes();

class AudioOutput : public System {
 public:
  // Unless `silent` (tests, headless runs), opens `device` (empty: the default one); if it will
  // not open, the output carries on silent and writes one log line saying so.
  explicit AudioOutput(bool silent = false, const std::string& device = {});
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool silent() const { return context_ == nullptr; }

  // Called by the sources: start (or restart from the beginning) and stop their voice.
  void voice(const AudioSource& source);
  void release(const AudioSource& source);

  // The listener and every voice follow their objects and settings; ended voices are freed.
  // First, a device reported disconnected is let go of.
  void lateFrame() override;
  // The device is gone: every voice and buffer goes with it and the output is silent from now
  // on, the sources playing on as if heard. What a pulled plug does (tests call it for one).
  void deviceLost();

  ALuint voiceOf(const AudioSource& source) const;  // the OpenAL source, 0 when none
  std::size_t voiceCount() const { return voices_.size(); }
  std::size_t bufferCount() const { return buffers_.size(); }

 private:
  struct Voice {
    Handle<AudioSource> source;
    std::shared_ptr<AudioClip> clip;  // keeps the buffer's clip alive while it plays
    ALuint al = 0;
  };
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    ALuint al = 0;
  };

  ALuint bufferFor(const std::shared_ptr<AudioClip>& clip);
  void apply(const AudioSource& source, ALuint al) const;
  void updateListener() const;
  void dropUnusedBuffers();
  void deleteVoice(Voice& voice);
  bool deviceConnected() const;
  void close();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::unordered_map<EntityId, Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  bool outOfVoicesTold_ = false;
};

}  // namespace engine
