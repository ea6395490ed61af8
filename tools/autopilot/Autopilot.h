#pragma once
// A driver of our own. It plays the level in view as a player does: taps the introduction's
// OK, a controls button and the dashboard's start button on screen, then drives with throttle,
// brake, steering and handbrake held on the player's input (the gear button when it backs up),
// along a route planned on the navmesh to the shown checkpoint and then into the parking
// place, round whatever hazard it sees, and holds the truck there until the play is over.
//
// It is a runtime system: taps in the frame's input phase, a new input after every physics
// step (the truck reads it in the next), the outcome watched after LateUpdate.
#include <optional>
#include <vector>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "tools/autopilot/AnimalWatch.h"
#include "tools/autopilot/DrivingLaw.h"
#include "tools/autopilot/LauncherWatch.h"
#include "tools/autopilot/PlayReport.h"
#include "tools/autopilot/RoutePlanner.h"
#include "tools/autopilot/ScenePerception.h"

namespace tools {

class Autopilot : public engine::System {
 public:
  explicit Autopilot(AutopilotRules rules);
  ~Autopilot() override;
  Autopilot(Autopilot&&) = default;
  Autopilot& operator=(Autopilot&&) = default;  // a fresh one over the last play (restart)

  // Forget the last play: the next level scene is a new one.
  void restart();
  bool finished() const { return report_.done; }
  const PlayReport& report() const { return report_; }

  void beginFrame() override;
  void fixedStep(float dt) override;
  void lateFrame() override;

 private:
  enum class Phase { Boarding, Driving, Backing, Holding, Over };
  struct Backup {
    float metres = 0, seconds = 0, steer = 0;
    float untilAxial = -1e30f;  // or until the truck stands this far back along the place's axis
    int stage = 0;              // 0 stop, 1 into reverse, 2 back, 3 stop, 4 into drive
    float travelled = 0;
  };

  void board();
  void drive(float dt);
  void back(float dt);
  void hold();
  void replan();
  void swerveRound(const game::VehicleController& truck, const TruckState& st, float sBase, float side);
  bool blockedAhead() const { return blockedAt_ < 1e29f; }  // a hazard it finds no way past
  void slowDownBeside(const std::vector<Obstacle>& hazards);
  void press(const game::DriveInput& in);  // the player's pedals and wheel
  void startBackup(float metres, float steer, float untilAxial = -1e30f);
  float backupSteerAwayFrom(const TruckState& st, const std::vector<Obstacle>& hazards) const;
  void finish(EndReason reason, const std::string& message = "");
  void measure(float dt);
  float scheduledTop(const TruckState& st);
  bool playing();
  // Found once a scene and kept: the lookups walk the whole scene.
  game::GameManager* manager();
  game::VehicleController* playerTruck();

  ScenePerception eyes_;
  engine::Handle<game::GameManager> gm_;
  engine::Handle<game::VehicleController> truck_;
  RoutePlanner planner_;
  TruckNavMesh mesh_;
  DrivingLaw law_;
  LoadRule paced_;        // the load as the pace carries it
  float hurryTop_ = 0;    // the top speed it may go up to when behind the clock: the load's own
  LauncherWatch launchers_;
  AnimalWatch animals_;
  Phase phase_ = Phase::Boarding;
  PlayReport report_;
  double sceneStart_ = -1, playStart_ = -1, limit_ = 130;
  double noRouteSince_ = -1;  // game time the planner first found no way, while it looks again
  int tapsDone_ = 0;
  bool wantGear_ = false;

  TruckShape shape_;
  std::optional<ParkingPlace> parking_;
  Route road_;  // the level's road, followed while the truck is on it
  std::vector<engine::Handle<engine::SceneObject>> reached_;  // checkpoint markers the truck has been through
  std::optional<engine::Handle<engine::SceneObject>> goalMarker_;
  PlannedRoute plan_;
  Route path_;  // the plan bent round the hazards
  float blockedAt_ = 1e30f;
  std::vector<SpeedLimit> slowPast_;  // stretches beside bodies, driven slowly
  float blockedSeconds_ = 0;          // standing before a hazard it finds no way past
  float marginSpeed_ = 0;             // the speed the room round bodies is kept for: the truck's, eased down
  bool keptBase_ = false;  // plan_ is the base the hazards are swerved round, while the truck keeps to it
  std::optional<engine::Handle<engine::SceneObject>> keptMarker_;  // the goal it was planned for
  float baseS_ = 0;        // where the truck was on it at the last look
  float s_ = 0;
  int stepsToReplan_ = 0;
  float stuckSeconds_ = 0, lastSteer_ = 0;
  Backup backup_;
  engine::vec3 lastPosition_{0.f}, lastForward_{0, 0, 1};
  float lateral_ = 0;
};

}  // namespace tools
