#pragma once
// Where the output hears from (the camera's object; the first active listener wins), and the
// listener volume, the context's, which outlives every scene.
#include "engine/core/Reflection.h"

namespace engine {

class AudioListener : public Component {
  SR_COMPONENT(AudioListener)
 public:
  static float volume();
  static void setVolume(float volume);  // clamped to 0..1

  // The first listener enabled in an active object, in the order they were enabled; or null.
  static AudioListener* active();

  void OnEnable() override;
  void OnDisable() override;

  static void reflect(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
