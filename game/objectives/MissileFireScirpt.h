#pragma once
// A missile launcher beside the road: the truck driving into its volume sounds the warning; when
// the warning has played the missile flies straight ahead for as long as the launch roar lasts,
// and is gone. What it hits is left to physics.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

namespace game {

class MissileFireScirpt : public engine::Component {
  SR_COMPONENT(MissileFireScirpt)
 public:
  engine::Handle<engine::SceneObject> missile;
  std::shared_ptr<engine::AudioClip> fire;           // the launch roar: the flight lasts as long
  engine::Handle<engine::AudioSource> audiosorce;    // the launcher's own, with the warning clip
  bool fireMissile = false;

  static constexpr float kMissileSpeed = 20.f;  // metres a second of scaled game time

  void Awake() override;  // its own audio source, before any trigger of the first frame
  void OnTriggerEnter(engine::Collider& other) override;
  void ll();
  void Update() override;

  static void validate(const MissileFireScirpt& launcher, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<MissileFireScirpt>& t);

 private:
  bool ready();  // the pieces a launcher needs; a missing one is told once
  bool told_ = false;
};

}  // namespace game
