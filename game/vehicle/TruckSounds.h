#pragma once
// The truck's own sounds: the first seven children of its "All Audio Sources" child, looping
// positional sources whose loudness follows the truck: engine idle, engine under load, gearbox
// whine, tyre skid, wind, suspension knocks, reverse beeper. Switched off, a source is silent.
#include <array>

#include "engine/core/Reflection.h"

namespace engine {
class AudioSource;
}

namespace game {

class TruckSounds : public engine::Component {
  SR_COMPONENT(TruckSounds)
 public:
  enum Sound { kIdle, kLoad, kGearbox, kSkid, kWind, kKnock, kReverse, kCount };
  float volume = 1;  // the loudest any of them gets

  // The loudness each source is heading for, 0..1, after the last frame.
  float level(int sound) const { return levels_[std::size_t(sound)]; }

  void Start() override;
  void Update() override;

  static void reflect(engine::TypeBuilder<TruckSounds>& t);

 private:
  engine::AudioSource* source(int sound) const;
  std::array<engine::Handle<engine::SceneObject>, kCount> sources_;
  std::array<float, kCount> levels_{};
};

}  // namespace game
