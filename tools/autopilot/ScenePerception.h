#pragma once
// What the autopilot sees of the level, as a player sees it on screen: the truck and its size,
// the shown checkpoint, the parking place's markings, and the hazards on the road. Everything
// is read, nothing written. Pieces that a level lacks (no checkpoints, no mines) read as absent.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "tools/autopilot/AutopilotRules.h"
#include "tools/autopilot/PlayReport.h"

namespace game {
class VehicleController;
class GameManager;
class MissileFireScirpt;
}  // namespace game

namespace tools {

// The truck's outline in its own frame (metres from its origin) and its steering geometry.
struct TruckShape {
  float front = 2.6f, tail = 2.4f, halfWidth = 1.15f;
  float rearAxle = -1.5f, wheelBase = 3.1f;
};

struct TruckState {
  engine::vec3 position{0.f};
  engine::vec3 forward{0, 0, 1};  // flat, unit
  engine::vec3 right{1, 0, 0};    // flat, unit
  float speed = 0;                // m/s along forward, negative backwards
  bool reverseGear = false;
  float climb = 0;                // sine of the ground's grade along forward, uphill positive
  float steerLock = 35;           // degrees of front wheel at full input, at this speed
};

// The parking place as its markings show it: entered along `axis` at `entrance`. The truck's
// origin counts as parked between `stopNear` and `stopFar` metres past the entrance.
struct ParkingPlace {
  engine::vec3 entrance{0.f};
  engine::vec3 axis{0, 0, 1};
  engine::vec3 side{1, 0, 0};
  float stopNear = 0, stopFar = 0, stopAt = 0;
  float lateralSlack = 0.5f;  // how far the truck may stand off the place's centre line
  engine::vec3 stopPoint() const { return entrance + axis * stopAt; }
};

struct Obstacle {
  engine::vec3 position{0.f};
  float radius = 0.5f;  // its own size plus the clearance its rule asks
  bool passSlowly = false;  // a body (an animal, a route vehicle): a driver goes by it slowly
};

// A missile launcher as a driver reads it: where its missile points, how far it flies, and
// whether its siren has sounded. Its trigger is a box in the launcher's own frame.
struct LineOfFire {
  engine::vec3 from{0.f};         // the missile's middle now
  engine::vec3 along{0, 0, 1};    // flat, unit: the way it flies
  float reach = 0;                // metres it may fly from here
  float halfLength = 1.3f, halfWidth = 0.2f;  // of the missile
  bool sounding = false;          // the siren has sounded or the missile is in the air
  glm::mat4 toLauncher{1.f};      // world to the launcher's frame, where its trigger lies
  engine::vec3 triggerLo{0.f}, triggerHi{0.f};
  bool hasTrigger = false;
  bool wakes(engine::vec3 p, float margin) const;  // a truck's origin at p, within margin, is in the trigger
};

// A body's footprint on the ground: a capsule from `middle - along * halfLength` to
// `middle + along * halfLength`, `halfWidth` round that line.
struct Footprint {
  engine::vec3 middle{0.f};
  engine::vec3 along{0, 0, 1};  // flat, unit
  float halfLength = 0, halfWidth = 0.5f;
  float distance(engine::vec3 p) const;  // flat, from p to the footprint's edge (negative inside)
};

// An animal as a driver watches it, each step: where it is, which way it walks, how big it is.
struct Walker {
  engine::Handle<engine::SceneObject> body;
};

class ScenePerception {
 public:
  explicit ScenePerception(AutopilotRules rules) : rules_(std::move(rules)) {}

  game::GameManager* gameManager() const;
  game::VehicleController* truck() const;  // the active truck of the player, or null
  TruckShape shape(const game::VehicleController& truck) const;
  TruckState state(const game::VehicleController& truck) const;
  std::optional<ParkingPlace> parking(const TruckShape& shape) const;
  // The checkpoint marker shown now, if the level has checkpoints.
  std::optional<engine::Handle<engine::SceneObject>> shownCheckpoint() const;
  // The hazards about the truck; bodies get more room at a higher `speed` (m/s) of the truck.
  std::vector<Obstacle> obstacles(const game::VehicleController& truck, float speed) const;
  // The footprint of an object's solid colliders, or of `fallbackRadius` round it when it has none.
  static Footprint footprint(const engine::SceneObject& o, float fallbackRadius);
  // The animals about now (herds come and go): tagged "Animals", walking on an agent.
  std::vector<Walker> walkers() const;
  // The level's launchers, found once a play: they neither come nor go, only fall silent.
  std::vector<engine::Handle<game::MissileFireScirpt>> launchers() const;
  // A launcher's line of fire while its missile is there; none once it is spent.
  std::optional<LineOfFire> lineOfFire(const game::MissileFireScirpt& launcher) const;
  // The level's road as its worn track shows it on the ground: the centre line of the longest
  // path of the play's terrain, in world coordinates; empty when the ground has none.
  std::vector<engine::vec3> road() const;
  std::vector<std::string> loadItems() const;  // names of the cargo items in the level
  int itemsDropped() const;                    // different items the cargo watch has counted
  // How the play ended, once the complete or the failed panel of this play controller says so.
  std::optional<EndReason> outcome(const game::GameManager* gm) const;
  std::optional<EndReason> outcome() const { return outcome(gameManager()); }
  // The countdown, the cargo count and the truck's pose, into the report.
  void readEnd(PlayReport& report) const;
  const AutopilotRules& rules() const { return rules_; }

 private:
  AutopilotRules rules_;
};

}  // namespace tools
