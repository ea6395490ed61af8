#pragma once
// A land mine: a trigger volume with its own audio source. The truck driving onto it while a
// play runs slows the game, clicks, blows up at the mine, kills the truck and fails the level.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Template.h"

namespace game {

class GameManager;

class MinesScript : public engine::Component {
  SR_COMPONENT(MinesScript)
 public:
  std::shared_ptr<engine::AudioClip> audio1;  // the arming click
  std::shared_ptr<engine::AudioClip> audio2;  // the explosion
  std::shared_ptr<engine::Template> explosion1;  // the blast effect, cloned at the mine
  engine::Handle<engine::SceneObject> car;       // the truck's root, found as it drives on
  engine::Handle<GameManager> gManager;

  static constexpr float kSlowMotion = 0.5f;  // the time scale for the rest of the play
  static constexpr float kDeadMass = 50.f;    // kilograms, while the blast throws the truck
  static constexpr float kUpwardForce = 2.f;
  static constexpr float kFailDelay = 2.f;        // seconds of game time from the blast to the failure
  static constexpr float kMassResetDelay = 1.5f;  // ... and from the failure to the mass reset
  static constexpr float kTruckMass = 1500.f;
  static constexpr int kReasonMine = 2;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Task showlevelfailed();

  static void validate(const MinesScript& mine, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<MinesScript>& t);

 private:
  // The explosion effect is read when the scene sets it; one that cannot be read leaves the mine
  // without an effect (told when it goes off), rather than the level without a scene.
  std::string explosionPath() const { return explosion1 ? explosion1->path : explosionWanted_; }
  void setExplosionPath(std::string path);
  bool ready();  // the pieces a mine needs; a missing one is told once

  std::string explosionWanted_, explosionError_;
  bool told_ = false;
};

}  // namespace game
