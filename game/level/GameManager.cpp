#include "game/level/GameManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/foundations/AdService.h"
#include "game/foundations/BuildSettings.h"
#include "game/foundations/Saturating.h"
#include "game/foundations/SaveState.h"
#include "game/foundations/VehicleControl.h"
#include "game/level/LevelManager.h"
#include "game/level/LightController.h"
#include "game/level/SceneLoading.h"

namespace game {
namespace {

constexpr float kFailedMusicVolume = 0.1f;
// Seconds between a failure with reason 1 and the freezing of the truck.
constexpr float kStopCarDelay = 2.f;
constexpr int kBonusPerSecond = 5;
// Completions counted up to the rate panel: the first shows the complete panel, the second the
// rate panel.
constexpr int kRatePromptEvery = 2;

void setActive(const GameManager::ObjectRef& object, bool active) {
  if (object) object->setActive(active);
}

// The music plays from the audio source on the scene's first camera.
engine::AudioSource* musicSource() {
  auto* camera = engine::context().runtime().findObjectOfType<engine::Camera>();
  return camera ? camera->gameObject().getComponent<engine::AudioSource>() : nullptr;
}

// Locks the body's three position and three rotation axes, so the truck stops dead. A missing
// truck or body is passed over.
void freezeAll(const GameManager::ObjectRef& truck) {
  if (!truck) return;
  if (auto* body = truck->getComponent<engine::Rigidbody>())
    body->setFrozen({"posX", "posY", "posZ", "rotX", "rotY", "rotZ"});
}

}  // namespace

// Formats the two parts separately, so each carries its own sign: 2 and 5 give 02:05, while 0 and
// -1 give 00:-01.
std::string countdownText(int minutes, int seconds) {
  // "00" pads the digits and keeps a minus sign in front of them: -1 shows as -01.
  const auto part = [](int v) {
    char out[16];
    std::snprintf(out, sizeof out, "%s%02d", v < 0 ? "-" : "", v < 0 ? -v : v);
    return std::string(out);
  };
  return part(minutes) + ":" + part(seconds);
}

void GameManager::Start() {
  isadshow = true;
  game::adService().hideBanner();
  if (VideoAds::isSupported())
    VideoAds::initialise(game::buildSettings().videoGameId, false);
  else
    engine::log::debug("platform not suported");
  engine::Time::setTimeScale(1.f);
  if (levelManager) levelManager->LevelManager_Function();
  time = levelManager ? levelManager->levelTime : 0;
  invokeRepeating("time_Fucntion", 0.f, 1.f);

  engine::Runtime& rt = engine::context().runtime();
  levelNameObj = rt.findWithTag("levelObj");
  car = rt.findWithTag("PlayerCar");
  lightcontroller = car ? car->getComponent<LightController>() : nullptr;
  findAnimalPoints();
}

void GameManager::Update() {
  // While the fill stays at 1 this starts a coroutine each frame until oneTime is set. The extra
  // ones do no harm to the score, since the first to get past its wait clears isGame and the
  // others then leave.
  if (parkingImage && parkingImage->fillAmount() == 1.f && !oneTime) startCoroutine(ShowLevelComplete_Panel());
  herdCheck();
}

// Shows the time before taking a second off: at 1 the text reads 00:01, time drops to 0 and the
// play fails with reason 3. The following tick shows 00:00, because the text is refreshed even
// when isGame is false.
void GameManager::time_Fucntion() {
  mint = time / 60;
  sec = time % 60;
  if (txtTime) txtTime->text = countdownText(mint, sec);
  if (isGame) {
    --time;
    if (time <= 0) {
      Levelfailed(3);
      isGame = false;
    }
  }
}

void GameManager::showOutcomeAds() {
  if (!isadshow) return;
  if (VideoAds::isReady()) VideoAds::show();
  game::adService().showBanner(BannerPosition::Top);
  isadshow = false;
}

engine::Task GameManager::ShowLevelComplete_Panel() {
  co_await engine::wait(1.f);
  // Looks again after the one-second wait: the truck may have left its place, or the play may have
  // failed or been paused. Clearing isGame straight after, with no wait between, is what lets a
  // single coroutine through to pay the score.
  if (!parkingImage || parkingImage->fillAmount() != 1.f || !isGame) co_return;
  isGame = false;
  showOutcomeAds();
  UI_Sound(levelComplete);
  // The counter rises only while the rating is not done. It is raised before r is read, so the
  // current completion is included.
  if (save::rateDone() == 0) save::setShowRatePanel(addSaturated(save::showRatePanel(), 1));
  const int r = save::showRatePanel();
  const int L = save::level();
  // The saved level counts from 1 and openLevel is given the number less one: level 3 passes 2.
  save::openLevel(L - 1);
  freezeAll(playerCar);

  const int levelScore = levelManager ? levelManager->levelScore : 0;
  // With 40 seconds left the bonus is 5 * 40 = 200, which with a level score of 300 makes a total
  // of 500. The saturating helpers keep large values from overflowing.
  const int bonus = multiplySaturated(kBonusPerSecond, time);
  const int total = addSaturated(levelScore, bonus);
  // Besides filling the texts this pays the total into the saved cash, so it must run once per
  // completion; each branch below calls it once.
  const auto showScores = [&] {
    if (txtLevelScore) txtLevelScore->text = std::to_string(levelScore);
    if (txtTimeBounes) txtTimeBounes->text = std::to_string(bonus);
    if (txtTotalScore) txtTotalScore->text = std::to_string(total);
    save::setCash(std::max(0, addSaturated(save::cash(), total)));  // never wraps negative
  };
  if (r < kRatePromptEvery) {
    setActive(gamePlayPanel, false);
    showScores();
    setActive(levelCompletePanel, true);
    // Stops Update from starting further completion coroutines.
    oneTime = true;
  } else {
    showScores();
    setActive(gamePlayPanel, false);
    setActive(rateUsPanel, true);
    oneTime = true;
    // Starts the count again, so the rate panel comes back after two more completions unless the
    // player has rated by then.
    save::setShowRatePanel(0);
  }
}

// Ends the play as failed. The reason picks the text, and an unknown one still brings up the
// failed panel, just without a text. There is no test of isGame here, so a second call would run
// the whole ending again.
void GameManager::Levelfailed(int reason) {
  engine::log::debug("i am checking level_failed");
  showOutcomeAds();
  isGame = false;
  if (engine::AudioSource* music = musicSource()) music->setVolume(kFailedMusicVolume);
  // With its follow component disabled the camera stays where it is while the truck may roll on.
  if (velkMainCamera)
    if (auto* follow = velkMainCamera->getComponent<FollowCameraControl>()) follow->setEnabled(false);
  switch (reason) {
    case 1:
      setActive(txt1, true);
      // Freezes the truck two seconds later, by the method's registered name; the other reasons
      // leave it unfrozen.
      invoke("StopCar", kStopCarDelay);
      break;
    case 2: setActive(txt2, true); break;
    case 3: setActive(txt3, true); break;
    case 4: setActive(txt4, true); break;
    default: break;
  }
  UI_Sound(gameOverClip);
  setActive(gamePlayPanel, false);
  setActive(levelFailedPanel, true);
}

void GameManager::StopCar() { freezeAll(car); }

// Clicks and ending sounds share this one source, so a new sound takes over from the clip set
// before.
void GameManager::UI_Sound(std::shared_ptr<engine::AudioClip> clip) {
  if (!audioSource) return;
  audioSource->setClip(clip);
  audioSource->Play();
}

// Takes the panel by value because the coroutine outlives the call that started it. It moves the
// bar once a frame until the load is done; when no load was started the loop is skipped and the
// loading panel stays up.
engine::Task GameManager::loadScene(int sceneIndex, ObjectRef panelToHide) {
  setActive(panelToHide, false);
  setActive(loadingPanel, true);
  const std::shared_ptr<engine::SceneLoad> load = loadSceneAsync(sceneIndex);
  while (load && !load->isDone()) {
    if (slider) slider->setValue(loadingBarFill(*load));
    co_await engine::nextFrame();
  }
}

void GameManager::RateUsPanel_Function(int button) {
  switch (button) {
    case 1:
      save::setRateDone(1);
      engine::Application::openUrl(game::buildSettings().storeUrl);
      break;
    case 2:
      setActive(rateUsPanel, false);
      setActive(levelCompletePanel, true);
      break;
    default: break;
  }
}

void GameManager::showLevelFailedPanel() {}

void GameManager::dashboardPressed() {
  // Lets the countdown run and a parked truck count as completed; both wait for this after the
  // panels have closed.
  isGame = true;
  sound_Function();
}

// Applies the saved switches, where 0 means on and 1 means off; other values change nothing. Sound
// works on the listener's volume, music on the camera's own source.
void GameManager::sound_Function() {
  switch (save::sound()) {
    case 1: engine::AudioListener::setVolume(0.f); break;
    case 0: engine::AudioListener::setVolume(1.f); break;
    default: break;
  }
  engine::AudioSource* music = musicSource();
  if (!music) return;
  switch (save::music()) {
    case 1: music->setEnabled(false); break;
    case 0: music->setEnabled(true); break;
    default: break;
  }
}

void GameManager::validate(const GameManager& m, engine::Problems& problems) {
  if (m.gameObject().name() != "Game_Manager")
    problems.add(m.gameObject(), "the GameManager's object must be named Game_Manager");
  validateHerds(m, problems);
}

void GameManager::reflect(engine::TypeBuilder<GameManager>& t) {
  using G = GameManager;
  SR_FIELD(t, parkingImage, engine::required);
  SR_FIELD(t, oneTime);
  SR_FIELD(t, IntroductionPanel, engine::required);
  SR_FIELD(t, gamePlayPanel, engine::required);
  SR_FIELD(t, levelCompletePanel, engine::required);
  SR_FIELD(t, levelFailedPanel, engine::required);
  SR_FIELD(t, controlsPanel, engine::required);
  SR_FIELD(t, PausePanel, engine::required);
  SR_FIELD(t, loadingPanel, engine::required);
  SR_FIELD(t, rateUsPanel, engine::required);
  SR_FIELD(t, slider, engine::required);
  SR_FIELD(t, playerCar);
  SR_FIELD(t, velkMainCamera);
  SR_FIELD(t, isGame);
  SR_FIELD(t, levelManager, engine::required);
  SR_FIELD(t, txtLevelScore);
  SR_FIELD(t, txtTimeBounes);
  SR_FIELD(t, txtTotalScore);
  SR_FIELD(t, txtTime, engine::required);
  SR_FIELD(t, time);
  SR_FIELD(t, mint);
  SR_FIELD(t, sec);
  SR_FIELD(t, txt1, engine::required);
  SR_FIELD(t, txt2, engine::required);
  SR_FIELD(t, txt3, engine::required);
  SR_FIELD(t, txt4, engine::required);
  SR_FIELD(t, animals, engine::required);
  SR_FIELD(t, pathParent1);
  SR_FIELD(t, beforePoints);
  SR_FIELD(t, pathParent2);
  SR_FIELD(t, afterPoints);
  SR_FIELD(t, beforeAnimalslist);
  SR_FIELD(t, afterAnimalslist);
  SR_FIELD(t, j);
  SR_FIELD(t, car);
  SR_FIELD(t, levelNameObj);
  SR_FIELD(t, lightcontroller);
  SR_FIELD(t, audioSource, engine::required);
  SR_FIELD(t, BtnClick);
  SR_FIELD(t, gameOverClip);
  SR_FIELD(t, levelComplete);
  SR_FIELD(t, parkingAudio);
  SR_FIELD(t, isadshow);
  t.method("time_Fucntion", &G::time_Fucntion)
      .method("ShowLevelComplete_Panel", &G::ShowLevelComplete_Panel)
      .method("Levelfailed", &G::Levelfailed)
      .method("StopCar", &G::StopCar)
      .method("UI_Sound", &G::UI_Sound)
      .method("loadScene", &G::loadScene)
      .method("RateUsPanel_Function", &G::RateUsPanel_Function)
      .method("showLevelFailedPanel", &G::showLevelFailedPanel)
      .method("sound_Function", &G::sound_Function)
      .method("GamePlayPanel_Function", &G::GamePlayPanel_Function)
      .method("PausePanel_Function", &G::PausePanel_Function)
      .method("levelFailedPanel_Function", &G::levelFailedPanel_Function)
      .method("LevelCompletePanel_function", &G::LevelCompletePanel_function)
      .method("introductionPanel_Function", &G::introductionPanel_Function)
      .method("ControlsPanel_Function", &G::ControlsPanel_Function)
      .method("showControlPanel", &G::showControlPanel)
      .method("hideControlPanel", &G::hideControlPanel);
}

}  // namespace game
