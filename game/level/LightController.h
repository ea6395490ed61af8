#pragma once
// The truck's indicator lamps, front lights and cab sounds. Each sound plays from a small object
// made on demand as a child of the truck, so that it moves with it and is heard positionally.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "game/foundations/VehicleControl.h"
#include "game/level/IndState.h"

namespace game {

class LightController : public TruckLamps {
  SR_COMPONENT(LightController)
 public:
  IndState indicatorState = IndState::None;
  engine::Handle<engine::SceneObject> leftInd;
  engine::Handle<engine::SceneObject> rightInd;
  engine::Handle<engine::SceneObject> frontLights;
  int radioChatterCounter = 0;
  bool isLeft = false, isRight = false, isDouble = false;
  bool isLightOn = false;
  std::shared_ptr<engine::AudioClip> reverseClip, brakeClip, windShieldClip, hornClip, indicatorClip, lightsOnClip,
      parkClip;
  engine::Handle<engine::AudioSource> reverseSource, brakeSource, windShieldSource, hornSource, radioChatter,
      indicatorSource, lightsOnSource, parkSource;
  std::vector<std::shared_ptr<engine::AudioClip>> radioChatterClips;

  void Start() override;

  engine::Handle<engine::AudioSource> CreateAudioSource(std::string audioName, float minDistance, float volume,
                                                        std::shared_ptr<engine::AudioClip> audioClip, bool loop,
                                                        bool playNow, bool destroyAfterFinished);

  void playHornSound();
  void playWiperSound();
  void playIndicatorSound();
  void playRadioChatter();
  void lightsOnSound();
  void playParkSound();
  void playBrakeSound();
  void playReverseSound();
  void handbrakeSound();

  void leftIndOn() override;
  void rightIndOn() override;
  void doubleIndicators() override;
  void frontLightsToggle() override;
  void IndicatorFunction();  // the blink tick, every 0.5 s

  static void validate(const LightController& lights, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<LightController>& t);
};

}  // namespace game
