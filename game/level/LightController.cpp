#include "game/level/LightController.h"

#include "engine/core/CheckedIndex.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/foundations/SaveState.h"

namespace game {
namespace {

constexpr float kSoundMinDistance = 5.f;
// The radio counter runs from 0 to 4 and then starts again.
constexpr int kRadioMessages = 5;

// The saved switch is 0 for on, as in GameManager::sound_Function.
bool soundOn() { return save::sound() == 0; }

// Asks for the state in the hierarchy, so a lamp under a switched-off parent counts as dark.
bool lit(const engine::Handle<engine::SceneObject>& lamp) { return lamp && lamp->activeInHierarchy(); }

void setLamp(const engine::Handle<engine::SceneObject>& lamp, bool on) {
  if (lamp) lamp->setActive(on);
}

void destroyObjectOf(const engine::Handle<engine::AudioSource>& source) {
  if (source) engine::context().runtime().destroy(source->gameObject());
}

}  // namespace

void LightController::Start() {
  isLeft = isRight = isDouble = false;
  indicatorState = IndState::None;
  // The first tick comes after one second, then two a second: a blinking lamp is lit for half a
  // second and dark for half a second. The name must match the one in reflect.
  invokeRepeating("IndicatorFunction", 1.f, 0.5f);
  radioChatterCounter = 0;
}

engine::Handle<engine::AudioSource> LightController::CreateAudioSource(std::string audioName, float minDistance,
                                                                      float volume,
                                                                      std::shared_ptr<engine::AudioClip> audioClip,
                                                                      bool loop, bool playNow,
                                                                      bool destroyAfterFinished) {
  engine::Runtime& rt = engine::context().runtime();
  // Made as a child at the truck's own pose: local position and rotation stay at zero.
  engine::SceneObject& holder = rt.createObject(std::move(audioName), &gameObject());
  auto& source = holder.addComponent<engine::AudioSource>();
  source.setMinDistance(minDistance);
  source.setVolume(volume);
  source.setClip(audioClip);
  source.setLoop(loop);
  source.setSpatialBlend(1.f);
  if (playNow) source.Play();
  if (destroyAfterFinished) rt.destroy(holder, audioClip ? audioClip->length() : 0.f);
  return &source;
}

// Presses during a horn sound are ignored; the handle empties when the holder is removed after one
// clip length.
void LightController::playHornSound() {
  if (!soundOn() || hornSource) return;
  hornSource = CreateAudioSource("hornSound", kSoundMinDistance, 1.f, hornClip, true, true, true);
}

// Works as a switch: the first press starts a loop that has no end of its own, the next destroys
// it.
void LightController::playWiperSound() {
  if (!soundOn()) return;
  if (!windShieldSource)
    windShieldSource = CreateAudioSource("windShieldSound", kSoundMinDistance, 1.f, windShieldClip, true, true, false);
  else
    destroyObjectOf(windShieldSource);
}

// Must be called after indicatorState has changed. Going from left to right keeps the running
// loop, while going to None ends it.
void LightController::playIndicatorSound() {
  if (!soundOn()) return;
  if (!indicatorSource)
    indicatorSource = CreateAudioSource("indicatorSound", kSoundMinDistance, 1.f, indicatorClip, true, true, false);
  else if (indicatorState == IndState::None)
    destroyObjectOf(indicatorSource);
}

void LightController::playRadioChatter() {
  if (!soundOn() || radioChatter) return;
  const auto* clip = engine::checkedAt(radioChatterClips, radioChatterCounter, "LightController.radioChatterClips");
  if (!clip) return;
  radioChatter = CreateAudioSource("radioChatter", kSoundMinDistance, 1.f, *clip, true, true, true);
  radioChatterCounter = radioChatterCounter == kRadioMessages - 1 ? 0 : radioChatterCounter + 1;
}

void LightController::lightsOnSound() {
  if (!soundOn() || lightsOnSource) return;
  lightsOnSource = CreateAudioSource("lightsOnSound", kSoundMinDistance, 1.f, lightsOnClip, true, true, true);
}

void LightController::playParkSound() {
  if (!soundOn()) return;
  // The old source goes now; its object keeps its own removal time.
  if (parkSource) engine::context().runtime().destroy(*parkSource);
  parkSource = CreateAudioSource("parkSound", kSoundMinDistance, 1.f, parkClip, true, true, true);
}

// Starts looping at volume 0, so it is silent until its volume is raised.
void LightController::playBrakeSound() {
  if (!soundOn()) return;
  brakeSource = CreateAudioSource("brakeSound", kSoundMinDistance, 0.f, brakeClip, true, true, false);
}

// Made silent and looping too, like the brake sound.
void LightController::playReverseSound() {
  reverseSource = CreateAudioSource("reverseSound", kSoundMinDistance, 0.f, reverseClip, true, true, false);
}

void LightController::handbrakeSound() {}

// A second press on the same side turns the mode off and darkens the lamp at once instead of at
// the next tick. Otherwise only the state changes here, and the tick lights the lamp and puts out
// the other one.
void LightController::leftIndOn() {
  if (indicatorState == IndState::LeftInd) {
    indicatorState = IndState::None;
    setLamp(leftInd, false);
  } else {
    indicatorState = IndState::LeftInd;
  }
  // Comes last because it reads the new state to decide whether the sound should end.
  playIndicatorSound();
}

void LightController::rightIndOn() {
  if (indicatorState == IndState::RightInd) {
    indicatorState = IndState::None;
    setLamp(rightInd, false);
  } else {
    indicatorState = IndState::RightInd;
  }
  playIndicatorSound();
}

// Takes over from a single side as well: pressed during left, the state goes straight to
// DoubleInd.
void LightController::doubleIndicators() {
  if (indicatorState == IndState::DoubleInd) {
    setLamp(leftInd, false);
    setLamp(rightInd, false);
    indicatorState = IndState::None;
  } else {
    indicatorState = IndState::DoubleInd;
  }
  playIndicatorSound();
}

// The sound goes with switching off as well as on. isLightOn remembers the state, not the lamp, so
// code that switches the lamp directly would leave the two out of step.
void LightController::frontLightsToggle() {
  lightsOnSound();
  isLightOn = !isLightOn;
  setLamp(frontLights, isLightOn);
}

// One blink step. It reads the lamp itself to choose the next phase, so no separate blink flag is
// kept.
void LightController::IndicatorFunction() {
  switch (indicatorState) {
    case IndState::LeftInd:
      if (lit(leftInd)) {
        setLamp(leftInd, false);
      } else {
        setLamp(leftInd, true);
        // Puts out the other side, which may still be lit from the mode before.
        setLamp(rightInd, false);
      }
      break;
    case IndState::RightInd:
      if (lit(rightInd)) {
        setLamp(rightInd, false);
      } else {
        setLamp(rightInd, true);
        setLamp(leftInd, false);
      }
      break;
    case IndState::DoubleInd: {
      // The left lamp sets the phase for both. Coming from left with that lamp lit, the first step
      // darkens both, and from then on they blink together.
      const bool on = !lit(leftInd);
      setLamp(leftInd, on);
      setLamp(rightInd, on);
      break;
    }
    // Repeated at each tick while no mode is set, so a lamp left lit goes dark within half a
    // second.
    case IndState::None:
      setLamp(leftInd, false);
      setLamp(rightInd, false);
      break;
  }
}

void LightController::validate(const LightController& lights, engine::Problems& problems) {
  if (lights.radioChatterClips.size() < std::size_t(kRadioMessages))
    problems.add(lights.gameObject(), "LightController.radioChatterClips holds fewer than 5 messages");
}

void LightController::reflect(engine::TypeBuilder<LightController>& t) {
  using L = LightController;
  SR_FIELD(t, indicatorState);
  SR_FIELD(t, leftInd, engine::required);
  SR_FIELD(t, rightInd, engine::required);
  SR_FIELD(t, frontLights, engine::required);
  SR_FIELD(t, radioChatterCounter);
  SR_FIELD(t, isLeft);
  SR_FIELD(t, isRight);
  SR_FIELD(t, isDouble);
  SR_FIELD(t, isLightOn);
  SR_FIELD(t, reverseClip);
  SR_FIELD(t, brakeClip);
  SR_FIELD(t, windShieldClip);
  SR_FIELD(t, hornClip);
  SR_FIELD(t, indicatorClip);
  SR_FIELD(t, lightsOnClip);
  SR_FIELD(t, parkClip);
  SR_FIELD(t, reverseSource);
  SR_FIELD(t, brakeSource);
  SR_FIELD(t, windShieldSource);
  SR_FIELD(t, hornSource);
  SR_FIELD(t, radioChatter);
  SR_FIELD(t, indicatorSource);
  SR_FIELD(t, lightsOnSource);
  SR_FIELD(t, parkSource);
  SR_FIELD(t, radioChatterClips);
  t.method("CreateAudioSource", &L::CreateAudioSource)
      .method("playHornSound", &L::playHornSound)
      .method("playWiperSound", &L::playWiperSound)
      .method("playIndicatorSound", &L::playIndicatorSound)
      .method("playRadioChatter", &L::playRadioChatter)
      .method("lightsOnSound", &L::lightsOnSound)
      .method("playParkSound", &L::playParkSound)
      .method("playBrakeSound", &L::playBrakeSound)
      .method("playReverseSound", &L::playReverseSound)
      .method("handbrakeSound", &L::handbrakeSound)
      .method("leftIndOn", &L::leftIndOn)
      .method("rightIndOn", &L::rightIndOn)
      .method("doubleIndicators", &L::doubleIndicators)
      .method("frontLightsToggle", &L::frontLightsToggle)
      .method("IndicatorFunction", &L::IndicatorFunction);
}

}  // namespace game
