#pragma once
// An ambience zone: the truck driving in switches on its military sounds, for good.
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace game {

class MilitarySoundEffects : public engine::Component {
  SR_COMPONENT(MilitarySoundEffects)
 public:
  engine::Handle<engine::AudioSource> audiosoce;  // disabled at first, plays once enabled

  void OnTriggerEnter(engine::Collider& other) override;

  static void validate(const MilitarySoundEffects& zone, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<MilitarySoundEffects>& t);

 private:
  bool told_ = false;
};

}  // namespace game
