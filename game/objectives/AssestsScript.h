#pragma once
// The cargo watch on the road: counts the cargo items (tagged "Assests") that land on it, by
// name, while a play runs; the third fails the level one second later.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class GameManager;

class AssestsScript : public engine::Component {
  SR_COMPONENT(AssestsScript)
 public:
  engine::Handle<engine::SceneObject> gameOverPanel;
  engine::Handle<engine::SceneObject> velkMainCamera;
  std::vector<std::string> name;
  engine::Handle<GameManager> gManager;

  // More than this many dropped items fail the play.
  static constexpr std::size_t kItemsAllowed = 2;
  static constexpr int kReasonCargoLost = 1;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Show();

  static void reflect(engine::TypeBuilder<AssestsScript>& t);
};

}  // namespace game
