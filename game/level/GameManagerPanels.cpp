// The in-game panels' handlers of GameManager, the control modes and the sliding panels.
#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "game/foundations/AdService.h"
#include "game/foundations/SaveState.h"
#include "game/foundations/VehicleControl.h"
#include "game/level/GameManager.h"
#include "game/level/LightController.h"

namespace game {
namespace {

// Slows game time ten-thousandfold instead of stopping it: one game second takes 10,000 real ones.
constexpr float kPausedTimeScale = 0.0001f;
constexpr int kMenuScene = 0, kLevelScene = 1;

enum class ControlMode { Wheel, Tilt, Buttons };

// Wheel gives tilt off and wheel on, Tilt the reverse, and Buttons leaves both off, so the two
// flags are not set together.
void applyControlMode(ControlMode mode) {
  SteeringSettings::set(mode == ControlMode::Tilt, mode == ControlMode::Wheel);
}

void setActive(const GameManager::ObjectRef& object, bool active) {
  if (object) object->setActive(active);
}

// The ads of every way out of the level: a full-screen ad, then the banner goes.
void leavingAds() {
  game::adService().showInterstitial();
  game::adService().hideBanner();
}

}  // namespace

void GameManager::click() { UI_Sound(BtnClick); }

// Starts the load and returns at once; loadScene hides the panel and follows the progress over the
// coming frames.
void GameManager::load(int sceneIndex, const ObjectRef& panelToHide) {
  startCoroutine(loadScene(sceneIndex, panelToHide));
}

// Only starts the panel's animation. The panel stays active until showControlPanel or
// hideControlPanel switches it off.
void GameManager::slideOut(const ObjectRef& panel) {
  if (!panel) return;
  if (auto* animator = panel->getComponent<engine::Animator>()) animator->SetBool("x", true);
}

void GameManager::GamePlayPanel_Function(int button) {
  switch (button) {
    case 1:
      game::adService().showBanner(BannerPosition::Top);
      game::adService().showInterstitial();
      engine::AudioListener::setVolume(0.f);
      setActive(gamePlayPanel, false);
      setActive(PausePanel, true);
      engine::Time::setTimeScale(kPausedTimeScale);
      isGame = false;
      break;
    case 2:
      if (lightcontroller) lightcontroller->playHornSound();
      break;
    case 3:
      if (lightcontroller) lightcontroller->doubleIndicators();
      break;
    case 4:
      if (lightcontroller) lightcontroller->leftIndOn();
      break;
    case 5:
      if (lightcontroller) lightcontroller->rightIndOn();
      break;
    case 6: applyControlMode(ControlMode::Wheel); break;
    case 7: applyControlMode(ControlMode::Tilt); break;
    case 8: applyControlMode(ControlMode::Buttons); break;
    default: break;
  }
}

void GameManager::PausePanel_Function(int button) {
  switch (button) {
    case 1:
      leavingAds();
      engine::AudioListener::setVolume(1.f);
      click();
      load(kLevelScene, PausePanel);
      break;
    case 2:
      game::adService().hideBanner();
      engine::AudioListener::setVolume(1.f);
      click();
      setActive(PausePanel, false);
      setActive(gamePlayPanel, true);
      engine::Time::setTimeScale(1.f);
      isGame = true;
      break;
    case 3:
      leavingAds();
      engine::AudioListener::setVolume(1.f);
      click();
      load(kMenuScene, PausePanel);
      break;
    default: break;
  }
}

void GameManager::levelFailedPanel_Function(int button) {
  // Other numbers leave before the ads and the click. Button 1 plays the level again, 2 goes to
  // the menu.
  if (button != 1 && button != 2) return;
  leavingAds();
  click();
  load(button == 1 ? kLevelScene : kMenuScene, levelFailedPanel);
}

// The click sounds for any number, known or not.
void GameManager::LevelCompletePanel_function(int button) {
  click();
  switch (button) {
    case 1:
      leavingAds();
      load(kLevelScene, levelCompletePanel);
      break;
    case 2:
      leavingAds();
      // Saved before the load starts, so the choice is already stored when the menu scene comes
      // up.
      save::setPanel(save::kPanelCarSelection);
      load(kMenuScene, levelCompletePanel);
      break;
    case 3:
      leavingAds();
      load(kMenuScene, levelCompletePanel);
      break;
    default: break;
  }
}

// Starts the change to the controls panel; showControlPanel finishes it while the introduction
// slides out.
void GameManager::introductionPanel_Function(int button) {
  if (button != 1) return;
  click();
  slideOut(IntroductionPanel);
  startCoroutine(showControlPanel());
}

void GameManager::ControlsPanel_Function(int button) {
  click();
  if (button < 1 || button > 3) return;
  // 1 is wheel, 2 tilt and 3 buttons; the range test above keeps other numbers from falling
  // through to buttons.
  applyControlMode(button == 1 ? ControlMode::Wheel : button == 2 ? ControlMode::Tilt : ControlMode::Buttons);
  slideOut(controlsPanel);
  startCoroutine(hideControlPanel());
}

// The controls panel appears after 0.5 seconds and the introduction goes at 1.5, so the two
// overlap while one slides away.
engine::Task GameManager::showControlPanel() {
  co_await engine::wait(0.5f);
  setActive(controlsPanel, true);
  co_await engine::wait(1.f);
  setActive(IntroductionPanel, false);
}

// Gives the panel two seconds to slide out before the play panel replaces it. isGame is not set
// here, so the countdown still waits for a dashboard press.
engine::Task GameManager::hideControlPanel() {
  co_await engine::wait(2.f);
  setActive(controlsPanel, false);
  setActive(gamePlayPanel, true);
}

}  // namespace game
