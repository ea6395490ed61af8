#include "tools/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/foundations/SaveState.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/vehicle/Dashboard.h"
#include "game/vehicle/DriveInput.h"
#include "game/vehicle/VehicleController.h"
#include "tools/autopilot/ScreenTaps.h"
#include "tools/autopilot/SteadyNavigation.h"

namespace tools {

using engine::vec3;
using game::DriveInput;

namespace {

constexpr int kReplanSteps = 25;         // half a second of game time
constexpr float kReachCheckpoint = 3.5f;  // metres from a marker's centre that count as through it
constexpr float kBoardingSeconds = 20;    // the panels take about four; more is a scene without them
constexpr float kStuckSeconds = 2.5f;
constexpr float kSideClearance = 0.5f;   // metres kept between the truck's sides and walls or trees
constexpr double kNoRouteSeconds = 10;  // of looking for a way before the level counts as one without
constexpr int kButtonsMode = 3;  // the controls panel's buttons mode: the pointer steers nothing
constexpr float kReserve = 0.25f;  // of the countdown a driver means to have left at the parking place
constexpr float kSlack = 1.3f;     // the top speed over the mean one: bends, herds and the parking crawl
constexpr float kCrawl = 1.5f;    // m/s: slower than this the truck stands, backs or creeps in
constexpr float kDetour = 1.3f;    // the road's length over the straight line, where no road shows
constexpr float kPassSlowly = 7.f;        // m/s beside a body: an animal may step out, and the margin is small
constexpr float kPassSlowlyWithin = 0.5f;  // metres between the truck's side and a body's margin that count as beside
constexpr float kBlockedSeconds = 6.f;    // standing before a hazard this long, it backs up to see again
constexpr float kBlockedBackup = 8.f;     // metres it backs up then, room to swerve round
constexpr float kMarginEasing = 1.f;      // m/s each second: a body's room shrinks slowly as the truck slows, or its way wobbles
constexpr float kKeepBaseWithin = 2.f;    // metres off the planned way within which it stays the base
constexpr float kBackupSteer = 0.7f;      // of full lock, backing away from what blocked it

float flatDistance(vec3 a, vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool shown(const engine::Handle<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

engine::Button* buttonOf(const engine::Handle<engine::SceneObject>& o) {
  return o ? o->getComponent<engine::Button>() : nullptr;
}

}  // namespace

Autopilot::Autopilot(AutopilotRules rules) : eyes_(std::move(rules)), launchers_(eyes_.rules().launchers) {}

Autopilot::~Autopilot() {
  if (engine::hasContext()) engine::context().runtime().removeSystem(*this);
}

void Autopilot::restart() {
  const std::uint64_t seed = report_.seed;
  *this = Autopilot(eyes_.rules());
  report_.seed = seed;
}

game::GameManager* Autopilot::manager() {
  if (!gm_) gm_ = engine::Handle<game::GameManager>(eyes_.gameManager());
  return gm_.get();
}

game::VehicleController* Autopilot::playerTruck() {
  if (!truck_) truck_ = engine::Handle<game::VehicleController>(eyes_.truck());
  return truck_.get();
}

bool Autopilot::playing() {
  const game::GameManager* gm = manager();
  return gm && gm->isGame;
}

void Autopilot::beginFrame() {
  if (phase_ == Phase::Over) return;
  game::GameManager* gm = manager();
  if (!gm) return;  // the level scene is not in yet
  if (sceneStart_ < 0) {
    sceneStart_ = engine::Time::time();
    report_.level = game::save::level();
    report_.truck = game::save::currentSelectedCar();
    report_.pace = eyes_.rules().pace.name;
  }
  if (phase_ == Phase::Boarding) board();
  if (wantGear_) {
    wantGear_ = false;
    const auto* dash = engine::context().runtime().findObjectOfType<game::Dashboard>();
    if (engine::Button* gear = dash ? buttonOf(dash->gearButton) : nullptr) taps::tap(*gear);
  }
}

// Through the panels to the dashboard, a tap each as soon as its button shows.
void Autopilot::board() {
  game::GameManager* gm = manager();
  const double since = engine::Time::time() - sceneStart_;
  if (since > kBoardingSeconds) {
    static const char* const waitingFor[] = {"the introduction's OK", "a controls button", "the start button"};
    finish(EndReason::NoPlay, std::string("could not start the play: ") + waitingFor[std::min(tapsDone_, 2)] +
                                  " never showed");
    return;
  }
  if (since < 0.25) return;  // a player reads the mission first
  if (tapsDone_ == 0) {
    engine::Button* ok = taps::find(gm->IntroductionPanel.get(), "introductionPanel_Function", 1);
    if (!ok) tapsDone_ = 1;
    else if (shown(gm->IntroductionPanel) && taps::tap(*ok)) tapsDone_ = 1;
  } else if (tapsDone_ == 1) {
    engine::Button* mode = taps::find(gm->controlsPanel.get(), "ControlsPanel_Function", kButtonsMode);
    if (!mode) tapsDone_ = 2;
    else if (shown(gm->controlsPanel) && taps::tap(*mode)) tapsDone_ = 2;
  } else {
    const auto* dash = engine::context().runtime().findObjectOfType<game::Dashboard>();
    engine::Button* start = dash ? buttonOf(dash->startButton) : nullptr;
    if (start && shown(dash->startButton) && taps::tap(*start)) {
      tapsDone_ = 3;
      phase_ = Phase::Driving;
      playStart_ = engine::Time::time();
      stepsToReplan_ = 0;
      if (const game::VehicleController* truck = playerTruck()) {
        shape_ = eyes_.shape(*truck);
        parking_ = eyes_.parking(shape_);
        // A level whose checkpoints mark its road is driven along that road; others on the navmesh.
        if (eyes_.shownCheckpoint()) road_ = Route(eyes_.road());
        const LoadRule load = eyes_.rules().forItems(eyes_.loadItems());
        law_.load = paced_ = eyes_.rules().pace.apply(load);
        hurryTop_ = std::max(paced_.topSpeed, load.topSpeed);
        launchers_.find(eyes_);
        lastPosition_ = truck->gameObject().position();
        lastForward_ = eyes_.state(*truck).forward;
      }
    }
  }
}

void Autopilot::fixedStep(float dt) {
  if (phase_ == Phase::Boarding || phase_ == Phase::Over) return;
  measure(dt);
  switch (phase_) {
    case Phase::Driving: drive(dt); break;
    case Phase::Backing: back(dt); break;
    case Phase::Holding: hold(); break;
    default: break;
  }
}

void Autopilot::measure(float dt) {
  const game::VehicleController* truck = playerTruck();
  if (!truck || !playing()) return;
  const TruckState st = eyes_.state(*truck);
  report_.distance += flatDistance(st.position, lastPosition_);
  if (std::abs(st.speed) < kCrawl) report_.standingSeconds += dt;
  const float turn = std::atan2(lastForward_.x * st.forward.z - lastForward_.z * st.forward.x,
                                glm::dot(lastForward_, st.forward));
  const float now = std::abs(st.speed * turn / dt);
  lateral_ += (now - lateral_) * std::min(1.f, dt / 0.25f);  // what the load feels, not one step's jolt
  report_.maxLateral = std::max(report_.maxLateral, double(lateral_));
  lastPosition_ = st.position;
  lastForward_ = st.forward;
  marginSpeed_ = std::max(std::abs(st.speed), marginSpeed_ - kMarginEasing * dt);
}

void Autopilot::replan() {
  stepsToReplan_ = kReplanSteps;
  const game::VehicleController* truck = playerTruck();
  if (!truck) return;
  const TruckState st = eyes_.state(*truck);
  RouteGoal goal;
  goalMarker_.reset();
  if (auto marker = eyes_.shownCheckpoint();
      marker && std::find(reached_.begin(), reached_.end(), *marker) == reached_.end()) {
    goalMarker_ = marker;
    goal.target = (*marker)->position();
  } else if (parking_) {
    goal.target = parking_->entrance;
    goal.parking = parking_;
  } else {
    finish(EndReason::NoRoute, "the level has no parking place to drive to");
    return;
  }
  // The way planned last stays the base while the truck swerves off it round hazards, moving,
  // near it and with the same goal: swerves measured from a line planned anew from the truck each time
  // drift as it swerves.
  const bool sameGoal = keptMarker_ == goalMarker_;
  // Standing, it plans anew from where it stands (a launcher's hold creeps it into the trigger).
  if (sameGoal && keptBase_ && mesh_.ready() && !plan_.route.empty() && std::abs(st.speed) >= kCrawl) {
    const float sBase = plan_.route.project(st.position, baseS_ - 5, baseS_ + 15);
    const float side = glm::dot(st.position - plan_.route.at(sBase), plan_.route.normal(sBase));
    if (std::abs(side) < kKeepBaseWithin && sBase < plan_.route.length() - 1) return swerveRound(*truck, st, sBase, side);
  }
  keptBase_ = false;
  std::string why;
  const bool built = mesh_.ready() || mesh_.build(shape_.halfWidth + kSideClearance, why);
  // The road passes every checkpoint; one left behind (a swerve missed it) is sought on the navmesh.
  const float sOnRoad = road_.project(st.position);
  const bool markerBehind = goalMarker_ && road_.project((*goalMarker_)->position()) < sOnRoad - 2;
  const bool alongRoad =
      built && parking_ && !markerBehind && planner_.followRoad(mesh_, road_, st.position, *parking_, !goalMarker_, plan_);
  if (!built || (!alongRoad && !planner_.plan(mesh_, st.position, goal, plan_, why))) {
    // A gate may be down or a herd in the way: wait and look again before giving up.
    const double now = engine::Time::time();
    if (noRouteSince_ < 0) noRouteSince_ = now;
    if (now - noRouteSince_ > kNoRouteSeconds) return finish(EndReason::NoRoute, why);
    mesh_ = TruckNavMesh();  // baked again from the level as it stands then
    plan_ = PlannedRoute{};
    plan_.route = Route({st.position, st.position + st.forward * 0.1f});
    plan_.stopAt = 0;  // stand still meanwhile
    path_ = plan_.route;
    s_ = 0;
    stepsToReplan_ = kReplanSteps * 2;
    return;
  }
  noRouteSince_ = -1;
  keptMarker_ = goalMarker_;
  swerveRound(*truck, st, 0, 0);
}

// The way bent round the hazards ahead of the truck, which stands `side` metres off the base at
// `sBase`; the base is kept only while it swerves, else planned anew from the truck next time.
void Autopilot::swerveRound(const game::VehicleController& truck, const TruckState& st, float sBase, float side) {
  baseS_ = sBase;
  const std::vector<Obstacle> hazards = eyes_.obstacles(truck, marginSpeed_);
  bool bent = false;
  path_ = planner_.avoid(mesh_, plan_.route, sBase, side, hazards, shape_, blockedAt_, bent);
  keptBase_ = bent || blockedAhead();
  s_ = path_.project(st.position, sBase - 5, sBase + 10);
  animals_.look(eyes_);
  slowDownBeside(hazards);
}

void Autopilot::press(const DriveInput& in) { engine::context().get<game::PlayerInput>().held = in; }

// Stretches of the way beside bodies (animals, route vehicles), driven slowly.
void Autopilot::slowDownBeside(const std::vector<Obstacle>& hazards) {
  slowPast_.clear();
  for (const Obstacle& o : hazards) {
    if (!o.passSlowly) continue;
    const float x = path_.project(o.position, s_ - shape_.tail - o.radius, s_ + 90);
    if (flatDistance(o.position, path_.at(x)) > shape_.halfWidth + o.radius + kPassSlowlyWithin) continue;
    slowPast_.push_back({x - o.radius - shape_.front - 2, x + o.radius + shape_.tail, kPassSlowly});
  }
}

void Autopilot::drive(float dt) {
  const game::VehicleController* truck = playerTruck();
  if (!truck || !playing()) {
    press(DriveInput{});
    return;
  }
  const TruckState st = eyes_.state(*truck);
  if (goalMarker_ && *goalMarker_ && flatDistance(st.position, (*goalMarker_)->position()) < kReachCheckpoint) {
    reached_.push_back(*goalMarker_);
    stepsToReplan_ = 0;
  }
  if (--stepsToReplan_ <= 0) replan();
  if (phase_ != Phase::Driving) return;
  if (st.reverseGear) {  // left in reverse: back into drive first
    startBackup(0, 0);
    backup_.stage = 3;
    return;
  }
  s_ = path_.project(st.position, s_ - 5, s_ + 15);

  if (parking_ && !goalMarker_) {
    const ParkingPlace& p = *parking_;
    const float u = glm::dot(st.position - p.entrance, p.axis), side = glm::dot(st.position - p.entrance, p.side);
    const bool within = std::abs(side) <= p.lateralSlack;
    if (u >= p.stopAt - 0.3f && u <= p.stopFar && within) {
      phase_ = Phase::Holding;
      hold();
      return;
    }
    if (u > p.stopFar && std::abs(side) < 6) {  // overshot: back to before the mark and in again
      startBackup(12, 0, p.stopAt - 4);
      return;
    }
    if (u > p.stopNear - 0.5f && u < p.stopFar && !within) {  // in crooked: out and line up again
      startBackup(20, 0, -8);
      return;
    }
  }

  const float animalHold = animals_.holdAt(path_, s_, st.speed, shape_, dt);
  law_.load.topSpeed = scheduledTop(st);
  const float blockedStop = blockedAt_ - shape_.front - 2;
  const float stopAt = std::min({plan_.stopAt, blockedStop, launchers_.holdAt(eyes_, path_, s_, shape_), animalHold});
  DriveInput in = law_.pedals(st.speed, law_.targetSpeed(path_, s_, stopAt, slowPast_), st.climb);
  // Standing before a hazard it finds no way past, it waits a while (a herd may move on), then
  // backs up for room to swerve and looks again on a fresh bake.
  const bool blocked = blockedAhead() && stopAt >= blockedStop - 0.5f && blockedStop - s_ < 4 && std::abs(st.speed) < kCrawl;
  blockedSeconds_ = blocked ? blockedSeconds_ + dt : 0.f;
  if (blockedSeconds_ > kBlockedSeconds) {
    blockedSeconds_ = 0;
    mesh_ = TruckNavMesh();
    startBackup(kBlockedBackup, backupSteerAwayFrom(st, eyes_.obstacles(*truck, marginSpeed_)));
    return;
  }
  in.steer = law_.steer(path_, s_, st, shape_);
  lastSteer_ = in.steer;
  stuckSeconds_ = in.throttle > 0.25f && std::abs(st.speed) < 0.3f ? stuckSeconds_ + dt : 0.f;
  if (stuckSeconds_ > kStuckSeconds) {
    mesh_ = TruckNavMesh();  // what stopped it may have moved since the mesh was baked
    startBackup(4, -in.steer);
    return;
  }
  press(in);
}

// On the clock a careful driver keeps its pace; behind it, it speeds up toward its load's own top.
float Autopilot::scheduledTop(const TruckState& st) {
  const game::GameManager* gm = manager();
  if (!gm || report_.countdown <= 0) return paced_.topSpeed;
  float left = parking_ ? flatDistance(st.position, parking_->entrance) * kDetour : 0.f;
  if (!road_.empty()) {  // on to the end of the road, by way of a checkpoint still to pass
    const float here = road_.project(st.position);
    const float marker = goalMarker_ && *goalMarker_ ? road_.project((*goalMarker_)->position()) : here;
    left = std::abs(marker - here) + road_.length() - marker;
  }
  const float spare = float(gm->time) - kReserve * float(report_.countdown);
  const float needed = spare > 1 ? kSlack * left / spare : hurryTop_;
  return std::clamp(needed, paced_.topSpeed, hurryTop_);
}

// Backing up with the wheel toward the hazard ahead swings the nose away from it, for another
// line past it; only where the backing truck's ends stay clear of every hazard, else straight back.
float Autopilot::backupSteerAwayFrom(const TruckState& st, const std::vector<Obstacle>& hazards) const {
  const Obstacle* ahead = nullptr;
  float nearest = 1e30f;
  for (const Obstacle& o : hazards) {
    const vec3 d = o.position - st.position;
    const float along = glm::dot(d, st.forward), across = glm::dot(d, st.right);
    if (along > 0 && std::abs(across) < shape_.halfWidth + o.radius + 2 && along < nearest) nearest = along, ahead = &o;
  }
  if (!ahead) return 0;
  const float steer = glm::dot(ahead->position - st.position, st.right) > 0 ? kBackupSteer : -kBackupSteer;
  const float curvature = std::tan(glm::radians(st.steerLock) * steer) / shape_.wheelBase;
  vec3 p = st.position, forward = st.forward;
  for (float travelled = 0; travelled < kBlockedBackup; travelled += 0.5f) {
    const float turn = -curvature * 0.5f;  // backing: the heading turns against the wheel
    forward = glm::normalize(vec3(forward.x * std::cos(turn) + forward.z * std::sin(turn), 0,
                                  -forward.x * std::sin(turn) + forward.z * std::cos(turn)));
    p -= forward * 0.5f;
    for (const Obstacle& o : hazards)
      for (const vec3 end : {p + forward * shape_.front, p - forward * shape_.tail})
        if (flatDistance(end, o.position) < shape_.halfWidth + o.radius) return 0;
  }
  return steer;
}

void Autopilot::startBackup(float metres, float steer, float untilAxial) {
  phase_ = Phase::Backing;
  keptBase_ = false;
  backup_ = Backup{metres, 0, steer, untilAxial, 0, 0};
  ++report_.backups;
  stuckSeconds_ = 0;
  press(DriveInput{0, 1, 0, false});
}

void Autopilot::back(float dt) {
  const game::VehicleController* truck = playerTruck();
  if (!truck || !playing()) return;
  const TruckState st = eyes_.state(*truck);
  Backup& b = backup_;
  b.seconds += dt;
  DriveInput in{0, 1, 0, false};
  switch (b.stage) {
    case 0:  // stop
      if (std::abs(st.speed) < 0.15f) b.stage = 1, b.seconds = 0;
      break;
    case 1:  // the gear button, once
      if (st.reverseGear) b.stage = 2, b.seconds = 0, b.travelled = 0;
      else if (b.seconds < dt * 1.5f || b.seconds > 1) wantGear_ = true, b.seconds = std::min(b.seconds, dt);
      break;
    case 2: {  // back
      b.travelled += std::abs(st.speed) * dt;
      const float axial = parking_ ? glm::dot(st.position - parking_->entrance, parking_->axis) : 0.f;
      const bool far = b.travelled >= b.metres || (b.untilAxial > -1e29f && axial < b.untilAxial);
      if (far || b.seconds > 8 || (b.seconds > 1.5f && std::abs(st.speed) < 0.1f)) {
        b.stage = 3;
        break;
      }
      in = DriveInput{std::abs(st.speed) < 2.f ? 0.45f : 0.f, 0, b.steer, false};
      break;
    }
    case 3:  // stop
      if (std::abs(st.speed) < 0.15f) b.stage = 4, b.seconds = 0;
      break;
    default:  // back into drive, then on
      if (!st.reverseGear) {
        phase_ = Phase::Driving;
        stepsToReplan_ = 0;
        in = DriveInput{};
      } else if (b.seconds < dt * 1.5f || b.seconds > 1) {
        wantGear_ = true;
        b.seconds = std::min(b.seconds, dt);
      }
  }
  press(in);
}

void Autopilot::hold() {
  press(DriveInput{0, 1, 0, true});
  // Come in fast, the truck may slide on past the place under the brake. Standing there with the
  // parking image not filling (the place does not hold it), it drives again, which backs it in.
  const game::VehicleController* truck = playerTruck();
  const game::GameManager* gm = manager();
  if (!truck || !gm || !parking_) return;
  const TruckState st = eyes_.state(*truck);
  const bool past = glm::dot(st.position - parking_->entrance, parking_->axis) > parking_->stopFar;
  const engine::Image* image = gm->parkingImage.get();
  const bool filling = image && (image->enabled() || image->fillAmount() > 0);
  if (past && std::abs(st.speed) < 0.15f && !filling) phase_ = Phase::Driving;
}

void Autopilot::lateFrame() {
  steadyNavigation();
  if (phase_ == Phase::Over || sceneStart_ < 0) return;
  game::GameManager* gm = manager();
  if (!gm) return;
  if (const game::LevelManager* lm = gm->levelManager.get(); lm && lm->levelTime > 0) {
    limit_ = lm->levelTime + 10;
    report_.countdown = lm->levelTime;
  }
  if (const std::optional<EndReason> end = eyes_.outcome(gm)) return finish(*end);
  if (engine::Time::time() - sceneStart_ > limit_)
    finish(EndReason::PlayLimit, "the play ran out of its countdown and 10 s more without an outcome");
}

void Autopilot::finish(EndReason reason, const std::string& message) {
  if (phase_ == Phase::Over) return;
  phase_ = Phase::Over;
  press(DriveInput{});
  report_.done = true;
  report_.reason = reason;
  report_.message = message;
  if (playStart_ >= 0) report_.gameSeconds = engine::Time::time() - playStart_;
  eyes_.readEnd(report_);
  if (!message.empty()) engine::log::warn("autopilot: level ", report_.level, ", truck ", report_.truck, ": ", message);
}

}  // namespace tools
