#pragma once
// An animal of a herd: wanders between random points of its point set on the navmesh, grazes at
// every second choice and rears up with a call at every fourth, and dies when something other
// than the ground or another animal runs into it during a play, which fails the level.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Animator.h"

namespace game {

class GameManager;

class ZebraControllerScript : public engine::Component {
  SR_COMPONENT(ZebraControllerScript)
 public:
  std::vector<engine::Handle<engine::SceneObject>> path;  // set by the herd spawner
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::NavAgent> agent;
  int nextPosIndex = 0;
  int pos = 0;                                             // destinations chosen so far
  bool istrue = false;                                     // busy grazing, rearing or dead: no new destination
  std::vector<std::shared_ptr<engine::AudioClip>> audios;  // calls while rearing
  engine::Handle<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> deathSound;
  engine::Handle<GameManager> gm;
  bool isdied = false;

  static constexpr int kReasonAnimalHit = 4;
  // The clip lengths it waits for: the third ends grazing, the fourth is each half of rearing.
  static constexpr std::size_t kEatEndClip = 2, kRearClip = 3, kClipsNeeded = 4;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  engine::Task NextPos();
  engine::Task Rearing();
  engine::Task showlevelFailed();

  // What keeps an animal from walking, or empty when it can: the same faults the validator names.
  static std::string fault(const engine::SceneObject& animal,
                           const std::vector<std::shared_ptr<engine::AudioClip>>& calls);

  static void reflect(engine::TypeBuilder<ZebraControllerScript>& t);

 private:
  void setBool(const char* parameter, bool value);
  float clipLength(std::size_t index) const;
  void standStill(const std::string& why);

  bool standsStill_ = false;  // bad content: logged once, the animal stays where it is
};

}  // namespace game
