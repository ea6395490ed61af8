#include "game/wildlife/ZebraControllerScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

constexpr float kArrived = 1.f;  // metres left to the destination that count as there
constexpr float kGrazeSeconds = 3.f;
constexpr float kWalkSpeed = 1.f;  // after every stop, whatever the template started with

}  // namespace

// Gives the first fault only, in the order tested, and an empty string when there is none. Start
// and the validator both call it, so a new requirement added here reaches both.
std::string ZebraControllerScript::fault(const engine::SceneObject& animal,
                                         const std::vector<std::shared_ptr<engine::AudioClip>>& calls) {
  if (!animal.getComponent<engine::NavAgent>()) return "it has no NavAgent";
  const auto* rig = animal.getComponent<engine::Animator>();
  if (!rig) return "it has no Animator";
  // The sequences read clips 2 and 3, so four are needed. With fewer, clipLength would give 0 and
  // a wait would have no length.
  if (rig->clips.size() < kClipsNeeded)
    return "its Animator has " + std::to_string(rig->clips.size()) + " clips, fewer than the " +
           std::to_string(kClipsNeeded) + " its grazing and rearing wait for";
  if (calls.empty()) return "its list of calls (audios) is empty";
  return {};
}

void ZebraControllerScript::Start() {
  engine::SceneObject& self = gameObject();
  animator = self.getComponent<engine::Animator>();
  agent = self.getComponent<engine::NavAgent>();
  audioSource = self.getComponent<engine::AudioSource>();
  engine::SceneObject* manager = engine::context().runtime().find("Game_Manager");
  gm = manager ? manager->getComponent<GameManager>() : nullptr;
  if (!gm)
    engine::log::warn("animal '", engine::context().runtime().pathOf(self),
                      "': no active \"Game_Manager\"; hits are ignored");
  if (std::string why = fault(self, audios); !why.empty()) standStill(why);
}

void ZebraControllerScript::standStill(const std::string& why) {
  if (standsStill_) return;
  standsStill_ = true;
  engine::log::warn("animal '", engine::context().runtime().pathOf(gameObject()), "': ", why, "; it stands still");
  if (agent) agent->ResetPath();
}

void ZebraControllerScript::Update() {
  // The order matters: `agent` is tested for null before it is asked anything.
  if (isdied || standsStill_ || !agent || !agent->isActiveAndEnabled() || agent->remainingDistance() >= kArrived ||
      istrue)
    return;
  if (path.empty()) return standStill("it has no path to walk");
  // The last point is never a destination; a path of one or two points always gives point 0.
  const int k = engine::Random::range(int(path.size()) - 1);
  // The draw does not look at the previous index, so the same point can come up twice running.
  nextPosIndex = k;
  const engine::SceneObject* point = path[std::size_t(k)].get();
  if (!point) return standStill("point " + std::to_string(k) + " of its path is gone");
  if (!agent->SetDestination(point->position()))
    return standStill("point " + std::to_string(k) + " of its path is off the navmesh");
  // Counts accepted destinations only; a refused one has already returned above.
  ++pos;
  // Picks 1 and 3 start nothing, pick 2 starts NextPos alone, and pick 4 divides by both numbers
  // and starts both coroutines.
  if (pos % 4 == 0) {
    istrue = true;
    // The destination is already set, so zero speed only holds the animal back. It heads there as
    // soon as a sequence restores the speed.
    agent->speed = 0.f;
    startCoroutine(Rearing());
  }
  if (pos % 2 == 0) {
    istrue = true;
    agent->speed = 0.f;
    setBool("Eating", true);
    startCoroutine(NextPos());
  }
}

// A dead animal stays down: a grazing or rearing sequence ends at its next step after death.
engine::Task ZebraControllerScript::NextPos() {
  // Three seconds of eating, a frame with both eating flags off, then the ending for the length of
  // clip 2. With a clip of 1.2 seconds the stop lasts about 4.2 seconds.
  co_await engine::wait(kGrazeSeconds);
  if (isdied) co_return;
  setBool("Eating", false);
  co_await engine::nextFrame();
  if (isdied) co_return;
  setBool("EatingEnd", true);
  co_await engine::wait(clipLength(kEatEndClip));
  if (isdied) co_return;
  setBool("EatingEnd", false);
  setBool("Walk", true);
  // Without this the animal would keep the zero speed Update gave it and not reach its point.
  if (agent) agent->speed = kWalkSpeed;
  istrue = false;
  co_await engine::nextFrame();
}

engine::Task ZebraControllerScript::Rearing() {
  setBool("Rearing", true);
  setBool("Walk", false);
  // The last call is never picked; with one call, call 0.
  const std::size_t r = std::size_t(engine::Random::range(int(audios.size()) - 1));
  // The bound also covers an empty list, where no index is small enough.
  if (audioSource && r < audios.size()) {
    audioSource->setClip(audios[r]);
    audioSource->Play();
  }
  co_await engine::wait(clipLength(kRearClip));
  if (isdied) co_return;
  // The same call sounds again for the second half, so rearing lasts twice the length of clip 3.
  if (audioSource) audioSource->Play();
  co_await engine::wait(clipLength(kRearClip));
  if (isdied) co_return;
  setBool("Walk", true);
  setBool("Rearing", false);
  istrue = false;
  if (agent) agent->speed = kWalkSpeed;
}

void ZebraControllerScript::OnCollisionEnter(const engine::Collision& collision) {
  // Clearing `isGame` further down makes this line turn away later hits, on this animal and on
  // others with the same manager.
  if (!gm || !gm->isGame) return;
  const engine::SceneObject* other = collision.gameObject.get();
  if (other && (other->compareTag("Terrain") || other->compareTag("Animals"))) return;
  if (!collision.rigidbody) return;  // a bush, a rock or a fence it grazed into stops it, no more
  setBool("Death", true);
  // Our animator has no transitions out of its looping clips: a dead animal stops walking and rearing.
  setBool("Walk", false);
  setBool("Rearing", false);
  if (agent) agent->speed = 0.f;
  istrue = true;
  if (audioSource) {
    audioSource->setClip(deathSound);
    audioSource->Play();
  }
  gm->isGame = false;  // the play halts at once: the countdown and the hazards stop acting
  // showlevelFailed does not look at `isdied`, so it runs through while grazing and rearing break
  // off.
  startCoroutine(showlevelFailed());
  isdied = true;
  setEnabled(false);
}

engine::Task ZebraControllerScript::showlevelFailed() {
  co_await engine::wait(1.f);
  // The handle is tested again because the manager may have gone during the wait.
  if (gm) gm->Levelfailed(kReasonAnimalHit);
}

void ZebraControllerScript::setBool(const char* parameter, bool value) {
  if (animator) animator->SetBool(parameter, value);
}

// Gives 0 without an animator or for an index past the clips, so callers need no check of their
// own.
float ZebraControllerScript::clipLength(std::size_t index) const {
  return animator && index < animator->clips.size() ? animator->clips[index].length : 0.f;
}

void ZebraControllerScript::reflect(engine::TypeBuilder<ZebraControllerScript>& t) {
  using Z = ZebraControllerScript;
  SR_FIELD(t, path);
  SR_FIELD(t, animator);
  SR_FIELD(t, agent);
  SR_FIELD(t, nextPosIndex);
  SR_FIELD(t, pos);
  SR_FIELD(t, istrue);
  SR_FIELD(t, audios);
  SR_FIELD(t, audioSource);
  SR_FIELD(t, deathSound);
  SR_FIELD(t, gm);
  SR_FIELD(t, isdied);
  t.method("NextPos", &Z::NextPos).method("Rearing", &Z::Rearing).method("showlevelFailed", &Z::showlevelFailed);
}

}  // namespace game
