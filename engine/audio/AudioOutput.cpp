#include "engine/audio/AudioOutput.h"

#include <AL/alext.h>

#include <cassert>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Game space is left-handed (+Z forward); OpenAL's is right-handed.
void toAl(vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // Flipping z changes handedness: a point at (1, 2, 3) in the game goes to OpenAL as (1, 2, -3).
  out[2] = -v.z;
}
}  // namespace

void registerAudioTypes() {
  TypeRegistry::add<AudioSource>();
  TypeRegistry::add<AudioListener>();
}

AudioOutput::AudioOutput(bool silent, const std::string& device) {
  if (silent) return;
  device_ = alcOpenDevice(device.empty() ? nullptr : device.c_str());
  if (device_) context_ = alcCreateContext(device_, nullptr);
  if (context_ && alcMakeContextCurrent(context_)) return;
  if (context_) alcDestroyContext(context_);
  if (device_) alcCloseDevice(device_);
  context_ = nullptr;
  device_ = nullptr;
  log::warn("no audio device", device.empty() ? "" : " '" + device + "'", " could be opened; sound is silent");
}

AudioOutput::~AudioOutput() { close(); }

void AudioOutput::close() {
  // Voices go first, while the context is still current, because OpenAL refuses to delete a buffer
  // that a source still uses.
  for (auto& [id, v] : voices_) deleteVoice(v);
  voices_.clear();
  if (context_) {
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.al);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  buffers_.clear();
  context_ = nullptr;
  device_ = nullptr;
}

bool AudioOutput::deviceConnected() const {
  // Without the extension a loss cannot be detected, so the device counts as connected.
  if (!device_ || !alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) return true;
  ALCint connected = 1;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
  return connected != 0;
}

void AudioOutput::deviceLost() {
  if (silent()) return;
  close();
  log::warn("the audio device went away; sound is silent until the next start");
}


ALuint AudioOutput::bufferFor(const std::shared_ptr<AudioClip>& clip) {
  Buffer& b = buffers_[clip.get()];
  if (b.al && b.clip.lock() == clip) return b.al;
  if (b.al) alDeleteBuffers(1, &b.al);  // a new clip at a dead one's address
  b = {clip, 0};
  alGenBuffers(1, &b.al);
  const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, so 176400 bytes.
  alBufferData(b.al, format, clip->samples().data(), ALsizei(clip->samples().size() * sizeof(std::int16_t)),
               clip->rate());
  return b.al;
}

void AudioOutput::voice(const AudioSource& source) {
  if (silent() || !source.isPlaying()) return;
  const std::shared_ptr<AudioClip>& clip = source.clip();
  Voice& v = voices_[source.id()];
  if (v.al) {
    alSourceStop(v.al);
  } else {
    // Clears any earlier error so that the check below sees only that of alGenSources.
    alGetError();
    alGenSources(1, &v.al);
    if (alGetError() != AL_NO_ERROR) {
      if (!outOfVoicesTold_) log::warn("OpenAL has no free source; some sounds are silent");
      outOfVoicesTold_ = true;
      // The [] lookup above already inserted an entry, so it is taken out again on failure.
      voices_.erase(source.id());
      return;
    }
  }
  v.source = Handle<AudioSource>(&source);
  // OpenAL allows a buffer change only on a source that is neither playing nor paused, hence the
  // stop above for a reused voice.
  if (v.clip != clip) {
    alSourcei(v.al, AL_BUFFER, ALint(bufferFor(clip)));
    v.clip = clip;
  }
  apply(source, v.al);
  alSourceRewind(v.al);
  alSourcePlay(v.al);
}

void AudioOutput::release(const AudioSource& source) {
  auto it = voices_.find(source.id());
  if (it == voices_.end()) return;
  deleteVoice(it->second);
  voices_.erase(it);
}

void AudioOutput::deleteVoice(Voice& v) {
  if (!v.al) return;
  alSourceStop(v.al);
  alSourcei(v.al, AL_BUFFER, 0);
  alDeleteSources(1, &v.al);
  v.al = 0;
}

void AudioOutput::apply(const AudioSource& s, ALuint al) const {
  alSourcef(al, AL_GAIN, s.volume());
  alSourcei(al, AL_LOOPING, s.loop() ? AL_TRUE : AL_FALSE);
  alSourcef(al, AL_REFERENCE_DISTANCE, s.minDistance());
  // There is no partial blend: 0.4 plays at the origin relative to the listener, so right at the
  // ear, and 0.5 plays at the object's position.
  const bool positional = s.spatialBlend() >= 0.5f;
  ALfloat at[3] = {0, 0, 0};
  if (positional) toAl(s.gameObject().position(), at);
  alSourcei(al, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
  alSourcefv(al, AL_POSITION, at);
}

void AudioOutput::updateListener() const {
  alListenerf(AL_GAIN, AudioListener::volume());
  const AudioListener* listener = AudioListener::active();
  if (!listener) return;
  const SceneObject& o = listener->gameObject();
  ALfloat position[3], orientation[6];
  toAl(o.position(), position);
  toAl(o.forward(), orientation);
  toAl(o.up(), orientation + 3);
  alListenerfv(AL_POSITION, position);
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioOutput::lateFrame() {
  if (!silent() && !deviceConnected()) deviceLost();
  if (silent()) return;
  updateListener();
  for (auto it = voices_.begin(); it != voices_.end();) {
    const AudioSource* s = it->second.source.get();
    if (s && s->isPlaying()) {
      apply(*s, it->second.al);
      ++it;
    } else {
      deleteVoice(it->second);
      it = voices_.erase(it);
    }
  }
  // Runs after the loop, since a voice erased there may have held the last reference to its clip.
  dropUnusedBuffers();
}

void AudioOutput::dropUnusedBuffers() {
  std::erase_if(buffers_, [](auto& entry) {
    if (!entry.second.clip.expired()) return false;
    alDeleteBuffers(1, &entry.second.al);  // no voice holds it: voices keep their clip alive
    return true;
  });
}

ALuint AudioOutput::voiceOf(const AudioSource& source) const {
  auto it = voices_.find(source.id());
  return it == voices_.end() ? 0 : it->second.al;
}

}  // namespace engine
