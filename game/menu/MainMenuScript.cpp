#include "game/menu/MainMenuScript.h"

#include <array>

#include "engine/audio/AudioListener.h"
#include "engine/core/CheckedIndex.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Carousel.h"
#include "game/foundations/AdService.h"
#include "game/foundations/BuildSettings.h"
#include "game/foundations/SaveState.h"
#include "game/level/SceneLoading.h"
#include "game/menu/LevelCarousel.h"

namespace game {
namespace {

// What the garage sets for each of the first four trucks; later trucks get nothing.
struct TruckLooks {
  // Both numbers are copied into the CameraMove's orbit settings, while the three strings go to
  // the info card exactly as written.
  float distance;
  float minVerticalAngle;
  const char* speed;
  const char* acceleration;
  const char* handling;
};
// A row's position is the truck's index in cars, so reordering that list means reordering these
// rows too.
constexpr std::array<TruckLooks, 4> kTruckLooks{{
    {4.f, 1.5f, "80 %", "70 %", "70 %"},
    {5.f, 7.f, "70 %", "60 %", "65 %"},
    {5.f, 7.5f, "65 %", "50 %", "55 %"},
    {6.f, 8.5f, "65 %", "70 %", "40 %"},
}};
// Index 3 gives the last row, while 4 or -1 gives null, which callers take as "leave everything as
// it is".
const TruckLooks* looksOf(int index) {
  return index >= 0 && index < int(kTruckLooks.size()) ? &kTruckLooks[std::size_t(index)] : nullptr;
}

// An unset handle is skipped silently here and in the helpers below, so a scene lacking one label
// or panel still runs; validate is what reports the gap.
void setActive(const engine::Handle<engine::SceneObject>& object, bool on) {
  if (engine::SceneObject* o = object.get()) o->setActive(on);
}
// Asks for the state in the hierarchy, so an object that is itself on but sits under a hidden
// parent counts as inactive.
bool isActive(const engine::Handle<engine::SceneObject>& object) {
  const engine::SceneObject* o = object.get();
  return o && o->activeInHierarchy();
}
void setSprite(const engine::Handle<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::Image* i = image.get()) i->sprite = sprite;
}
void setText(const engine::Handle<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.get()) t->text = std::move(text);
}

}  // namespace

// ---- Scene start and every frame --------------------------------------------------------

void MainMenuScript::Start() {
  game::adService().initialise();
  engine::Time::setTimeScale(1.f);
  tcs_orbitcamra = camera ? camera->getComponent<CameraMove>() : nullptr;
  if (!tcs_orbitcamra) engine::log::error("MainMenuScript: the main camera has no CameraMove; the garage moves no camera");
  showCash();
  sound_Function();
  if (save::panel() == save::kPanelCarSelection) {
    setActive(mainMenuPanel, false);
    setActive(CarSelectionPanel, true);
    switchCar(0, true);
    setActive(garage, true);
    setActive(buyCarBtn, false);
    currentSelectedCar = 0;
    CarPrice();
    save::setPanel("");
  }
  for (int n = 0; n < kLevelButtons; ++n) {
    if (!save::levelOpen(n)) continue;
    const auto* entry = engine::checkedAt(levelButtons, n, "MainMenuScript.levelButtons");
    if (!entry) continue;
    engine::Button* button = entry->get();
    if (!button) {
      engine::log::error("MainMenuScript: level ", n, " is open but levelButtons has no button at position ", n);
      continue;
    }
    if (const auto* sprite = engine::checkedAt(levelUnlockImg, n, "MainMenuScript.levelUnlockImg"))
      if (auto* image = button->gameObject().getComponent<engine::Image>()) image->sprite = *sprite;
    button->pressable = true;
    noOfunlocklevels = n;
  }
  save::setNoOfUnlockLevels(noOfunlocklevels);
}

void MainMenuScript::Update() {
  // The back key counts only while the main menu itself is showing. Once the exit panel has
  // replaced it, another press does nothing here.
  if (engine::Input::backKeyDown() && isActive(mainMenuPanel)) {
    setActive(mainMenuPanel, false);
    setActive(exitPanel, true);
  }
}

// ---- Main menu, share, exit, settings ---------------------------------------------------

void MainMenuScript::MainMenuPanel_Function(int btn) {
  const BuildSettings& urls = game::buildSettings();
  switch (btn) {
    case 1:
      UI_Sound(buttonClick);
      setActive(mainMenuPanel, false);
      setActive(CarSelectionPanel, true);
      switchCar(0, true);
      currentSelectedCar = 0;
      setActive(buyCarBtn, false);
      setActive(PlayBtn, true);
      setActive(garage, true);
      CarPrice();
      break;
    case 2:
      engine::Application::openUrl(urls.makerUrl);
      UI_Sound(buttonClick);
      break;
    case 3:
      UI_Sound(buttonClick);
      engine::Application::openUrl(urls.storeUrl);
      break;
    case 4:
      UI_Sound(buttonClick);
      setActive(mainMenuPanel, false);
      setActive(settingPanel, true);
      break;
    case 5:
      UI_Sound(buttonClick);
      setActive(mainMenuPanel, false);
      setActive(exitPanel, true);
      break;
    case 6:
      engine::Application::openUrl(urls.shareUrl);
      UI_Sound(buttonClick);
      break;
    default:
      break;
  }
}

void MainMenuScript::SharePanel_Function(int btn) {
  if (btn != 1) return;
  UI_Sound(buttonClick);
  setActive(sharePanel, false);
  setActive(mainMenuPanel, true);
}

void MainMenuScript::ExitPanel_Function(int btn) {
  if (btn == 1) {
    UI_Sound(buttonClick);
    engine::Application::quit();
  } else if (btn == 2) {
    UI_Sound(buttonClick);
    setActive(exitPanel, false);
    setActive(mainMenuPanel, true);
  }
}

void MainMenuScript::SettingPanel_Function(int btn) {
  // Numbers outside 1 to 4 leave before the click sound, so the final else below can only mean
  // button 4, the way back to the main menu.
  if (btn < 1 || btn > 4) return;
  UI_Sound(buttonClick);
  if (btn == 1) {
    // The stored value is inverted: 1 means muted and 0 means audible. A press at 1 therefore
    // restores full volume and stores 0. Any other value leaves icon, volume and store alone.
    const int sound = save::sound();
    if (sound == 1) {
      setSprite(soundImg, soundOn);
      engine::AudioListener::setVolume(1.f);
      save::setSound(0);
    } else if (sound == 0) {
      setSprite(soundImg, soundOff);
      engine::AudioListener::setVolume(0.f);
      save::setSound(1);
    }
  } else if (btn == 2) {
    // Uses the same inverted values as the sound, and the same two icons, but switches the
    // camera's music source instead of the listener's volume, so the interface sounds are
    // unaffected.
    const int music = save::music();
    if (music == 1) {
      setSprite(musicImg, soundOn);
      setMusicSource(true);
      save::setMusic(0);
    } else if (music == 0) {
      setSprite(musicImg, soundOff);
      setMusicSource(false);
      save::setMusic(1);
    }
  } else if (btn == 3) {
    // Each press moves on one step: 0 (steering) to 1 (tilt), 1 to 2 (buttons), 2 back to 0. The
    // icon set is that of the new mode, matching what sound_Function shows for the stored number.
    const int controls = save::controls();
    if (controls == 0) {
      setSprite(controlsImag, tiltControlIcon);
      save::setControls(1);
    } else if (controls == 1) {
      setSprite(controlsImag, buttonControlIcon);
      save::setControls(2);
    } else if (controls >= 2 || controls == -1) {
      // Also brings -1 and numbers above 2 back into the cycle at 0.
      setSprite(controlsImag, steeringControlIcon);
      save::setControls(0);
    }
  } else {
    setActive(settingPanel, false);
    setActive(mainMenuPanel, true);
  }
}

// Switches between buttons and tilt only. Stored 0, 1 or 3 becomes 2, and 2 becomes 1, so this
// method never selects steering; a value above 3 is kept.
void MainMenuScript::ControlBtn() {
  const int controls = save::controls();
  if (controls < 2 || controls == 3) {
    setSprite(controlsImag, buttonControlIcon);
    save::setControls(2);
  } else if (controls == 2) {
    setSprite(controlsImag, tiltControlIcon);
    save::setControls(1);
  }
}

void MainMenuScript::otherTitle() { engine::Application::openUrl(game::buildSettings().otherTitleUrl); }

// All interface sounds share one source, so each call replaces the clip set by the one before.
void MainMenuScript::UI_Sound(ClipRef clip) {
  engine::AudioSource* source = audioSource.get();
  if (!source) return engine::log::error("MainMenuScript: no audioSource for the interface sounds");
  source->setClip(clip);
  source->Play();
}

// Applies the stored settings without writing them. The icon and volume for each number must agree
// with SettingPanel_Function, which sets the same pairs after a toggle; a number not listed leaves
// the scene's own state in place.
void MainMenuScript::sound_Function() {
  const int sound = save::sound();
  if (sound == 1) {
    setSprite(soundImg, soundOff);
    engine::AudioListener::setVolume(0.f);
  } else if (sound == 0) {
    setSprite(soundImg, soundOn);
    engine::AudioListener::setVolume(1.f);
  }
  const int music = save::music();
  if (music == 1) {
    setSprite(musicImg, soundOff);
    setMusicSource(false);
  } else if (music == 0) {
    setSprite(musicImg, soundOn);
    setMusicSource(true);
  }
  const int controls = save::controls();
  if (controls == 0) setSprite(controlsImag, steeringControlIcon);
  else if (controls == 1) setSprite(controlsImag, tiltControlIcon);
  else if (controls == 2) setSprite(controlsImag, buttonControlIcon);
}

// Runs as a coroutine so that frames keep being drawn while the scene loads. The level number must
// be in save before this starts, as both callers see to.
engine::Task MainMenuScript::LoadScene() {
  setActive(loadingPanel, true);
  const std::shared_ptr<engine::SceneLoad> load = loadSceneAsync(kLevelScene);  // null: logged where asked for
  while (load && !load->isDone()) {
    // The slider is looked up anew on each pass, because the handle may stop resolving between
    // frames. The bar is full once loading reaches kParsed, which can be before isDone ends the
    // loop.
    if (engine::Slider* bar = slider.get()) bar->setValue(loadingBarFill(*load));
    co_await engine::nextFrame();
  }
}

// Shows the text that BuyCar uses for a refused purchase. stepCar may hide it earlier, in which
// case the second setActive changes nothing.
engine::Task MainMenuScript::Message() {
  setActive(messageTxt, true);
  co_await engine::wait(kMessageSeconds);
  setActive(messageTxt, false);
}

// ---- The garage --------------------------------------------------------------------------

void MainMenuScript::CarSelectionPanel_Function(int btn) {
  switch (btn) {
    case 1:
      // stepCar plays its own sound, so this case and the next do without the button click.
      stepCar(false);
      break;
    case 2:
      stepCar(true);
      break;
    case 3:
      UI_Sound(buttonClick);
      setActive(CarSelectionPanel, false);
      setActive(LevelSelectionPanel, true);
      // The truck is switched off separately from the garage, and levelSelectionPanel_BackBtn
      // turns both on again.
      switchCar(currentSelectedCar, false);
      // Stores the index in cars, not the truck's name, so the number depends on the order of that
      // list.
      save::setCurrentSelectedCar(currentSelectedCar);
      setActive(garage, false);
      // The carousel component is enabled only for the level list. MovetoUnlock then gives it a
      // target: a stored 3 means slide 4, which is 0.4 when there are eleven slides.
      setCarousel(true);
      if (auto* carousel = camera ? camera->getComponent<LevelCarousel>() : nullptr) carousel->MovetoUnlock();
      break;
    case 4:
      BuyCar();
      break;
    case 5:
      UI_Sound(buttonClick);
      setActive(CarSelectionPanel, false);
      setActive(mainMenuPanel, true);
      // Turns off whichever truck was on view, since the next entry from the main menu turns on
      // truck 0 and would otherwise show two at once.
      switchCar(currentSelectedCar, false);
      setActive(garage, false);
      break;
    case 6:
      UI_Sound(truckInfo1);
      setActive(truckInfoPanel, true);
      // Blocks a second press while the card is up, so that two HideTruckInfo coroutines do not
      // overlap; that coroutine makes the button pressable again.
      if (engine::Button* info = truckInfoBtn.get()) info->pressable = false;
      writeInfoTexts(currentSelectedCar);
      startCoroutine(HideTruckInfo());
      break;
    default:
      break;
  }
}

void MainMenuScript::CarPrice() {
  engine::Text* price = carPriceTxt.get();
  if (currentSelectedCar == 0 || owned(currentSelectedCar)) {
    setActive(CarLockImage, false);
    if (price) price->text = "";
    return;
  }
  const int* cost = engine::checkedAt(carPrice, currentSelectedCar, "MainMenuScript.carPrice");
  if (price) price->text = cost ? std::to_string(*cost) + "$" : "";
  setActive(CarLockImage, true);
}

void MainMenuScript::BuyCar() {
  const engine::SceneObject* truck = car(currentSelectedCar);
  if (!truck) return;
  const int* cost = engine::checkedAt(carPrice, currentSelectedCar, "MainMenuScript.carPrice");
  if (!cost) return;  // nothing is sold
  const int price = *cost;
  if (save::cash() < price) {
    UI_Sound(buycar2);
    startCoroutine(Message());
    return;
  }
  UI_Sound(buttonClick);
  save::setTruckBought(truck->name());
  save::setCash(save::cash() - price);
  showCash();
  setActive(buyCarBtn, false);
  setActive(PlayBtn, true);
  CarPrice();
}

// Called on each step through the garage to fit the camera to the truck's size in kTruckLooks. For
// a truck without a row it returns at once, which keeps the previous truck's distance, angle and
// texts.
void MainMenuScript::CameraPositionSetting() {
  const TruckLooks* looks = looksOf(currentSelectedCar);
  if (!looks) return;
  if (OrbitSettings* orbit = orbitSettings()) {
    orbit->distance = looks->distance;
    orbit->minVerticalAngle = looks->minVerticalAngle;
  }
  // The player can step to another truck while the card is open, so its texts have to follow the
  // selection.
  if (isActive(truckInfoPanel)) writeInfoTexts(currentSelectedCar);
}

// Closes the info card in two waits: one for reading time, then one as long as the closing
// animation, so that the panel is not hidden halfway through the slide.
engine::Task MainMenuScript::HideTruckInfo() {
  co_await engine::wait(kInfoCardSeconds);
  // Stays 0 whenever no closing animation can be played or measured, and the panel then goes
  // without the extra delay.
  float closing = 0.f;
  engine::Animator* card = bGImg ? bGImg->gameObject().getComponent<engine::Animator>() : nullptr;
  if (card && !card->isActiveAndEnabled()) {
    // The garage was left meanwhile: an animator out of view plays nothing, and a closing bool set
    // now would still be set when the card next opens, sliding it straight off.
  } else if (card) {
    // Sets the animator's bool that starts the closing slide.
    card->SetBool("x", true);
    const std::vector<float> lengths = card->clipLengths();
    // The closing clip is found by position, not by name, so reordering the animator's clips would
    // change the time waited. If clip 1 lasts 0.5 seconds, the panel is hidden 0.5 seconds after
    // the bool is set.
    if (lengths.size() > 1) closing = lengths[1];
    else engine::log::error("MainMenuScript: the info card's animator has no closing clip (index 1)");
  } else {
    engine::log::error("MainMenuScript: bGImg has no Animator; the info card closes without its animation");
  }
  co_await engine::wait(closing);
  setActive(truckInfoPanel, false);
  // Reached on every branch above, with or without an animation, so the button blocked by
  // CarSelectionPanel_Function does not stay blocked.
  if (engine::Button* info = truckInfoBtn.get()) info->pressable = true;
}

// ---- The level selection -----------------------------------------------------------------

void MainMenuScript::LevelSelectionFunction(int level) {
  game::adService().showInterstitial();
  save::setLevel(level);
  startCoroutine(LoadScene());
}

void MainMenuScript::LevelSelectionPanel_Function(int level) {
  // Stored before LoadScene starts, because both level handlers load the same kLevelScene and this
  // number is what tells the levels apart.
  save::setLevel(level);
  setCarousel(false);
  setActive(LevelSelectionPanel, false);
  startCoroutine(LoadScene());
}

void MainMenuScript::levelSelectionPanel_BackBtn() {
  UI_Sound(buttonClick);
  setActive(CarSelectionPanel, true);
  // Undoes what button 3 of the garage did. currentSelectedCar has not changed since, so the same
  // truck returns and its price and buttons need no refresh.
  setCarousel(false);
  setActive(LevelSelectionPanel, false);
  setActive(garage, true);
  switchCar(currentSelectedCar, true);
}

// ---- Helpers -----------------------------------------------------------------------------

engine::SceneObject* MainMenuScript::car(int index) const {
  const auto* entry = engine::checkedAt(cars, index, "MainMenuScript.cars");
  if (entry && !*entry) engine::log::error("MainMenuScript: cars has no truck at index ", index);
  return entry ? entry->get() : nullptr;
}

bool MainMenuScript::owned(int index) const {
  // Answers before the list is consulted, so truck 0 counts as owned even with an empty list and
  // needs no purchase in the store.
  if (index == 0) return true;
  const engine::SceneObject* truck = car(index);
  return truck && save::truckBought(truck->name());
}

void MainMenuScript::switchCar(int index, bool on) const {
  if (engine::SceneObject* truck = car(index)) truck->setActive(on);
}

// Moves the selection one place and wraps at both ends. With three trucks, next from 2 gives 0 and
// previous from 0 gives 2.
void MainMenuScript::stepCar(bool next) {
  UI_Sound(nextAndPrevious);
  // The refusal message concerned the truck being left, so it goes at once instead of waiting for
  // Message to finish.
  if (isActive(messageTxt)) setActive(messageTxt, false);
  if (cars.empty()) return engine::log::error("MainMenuScript: the garage has no trucks");
  // Kept before the index moves, because the old truck has to be switched off afterwards.
  previousCar = currentSelectedCar;
  const int last = int(cars.size()) - 1;
  if (next) currentSelectedCar = currentSelectedCar < last ? currentSelectedCar + 1 : 0;
  else currentSelectedCar = currentSelectedCar == 0 ? last : currentSelectedCar - 1;
  // An index left past the list (a shorter list than the store remembers) starts over at 0.
  if (currentSelectedCar < 0 || currentSelectedCar > last) currentSelectedCar = 0;
  // Off comes before on: with a single truck both indexes are 0, and the reverse order would leave
  // it hidden.
  switchCar(previousCar, false);
  switchCar(currentSelectedCar, true);
  showCar(currentSelectedCar);
}

// Shows either the buy button or the play button, never both, then refreshes camera and price.
// Those two calls read currentSelectedCar and not the parameter, so the index passed must be the
// selected one, as stepCar does.
void MainMenuScript::showCar(int index) {
  if (index == 0) {
    setActive(PlayBtn, true);
    setActive(buyCarBtn, false);
  } else {
    const bool bought = owned(index);
    setActive(buyCarBtn, !bought);
    setActive(PlayBtn, bought);
  }
  CameraPositionSetting();
  CarPrice();
}

void MainMenuScript::showCash() { setText(cashTxt, std::to_string(save::cash())); }

// Switches the whole component, which sits on the camera object and is separate from the
// audioSource used by UI_Sound.
void MainMenuScript::setMusicSource(bool on) const {
  engine::AudioSource* music = camera ? camera->getComponent<engine::AudioSource>() : nullptr;
  if (music) music->setEnabled(on);
  else engine::log::error("MainMenuScript: the main camera has no music source");
}

// Looks up the carousel on the camera object, where validate also expects the LevelCarousel that
// steers it.
void MainMenuScript::setCarousel(bool on) const {
  engine::Carousel* carousel = camera ? camera->getComponent<engine::Carousel>() : nullptr;
  if (carousel) carousel->setEnabled(on);
  else engine::log::error("MainMenuScript: the main camera has no level Carousel");
}

// Points into the CameraMove itself, so writes take effect directly and the pointer must not be
// kept beyond the component's life. Null until Start has found that component.
OrbitSettings* MainMenuScript::orbitSettings() const {
  CameraMove* owner = tcs_orbitcamra.get();
  return owner ? &owner->orbitSettings : nullptr;
}

// Writes all three texts from one row, or none at all for a truck without a row, in which case the
// card keeps what it last showed.
void MainMenuScript::writeInfoTexts(int index) const {
  const TruckLooks* looks = looksOf(index);
  if (!looks) return;
  setText(speedTxt, looks->speed);
  setText(accelarationTxt, looks->acceleration);
  setText(handlingTxt, looks->handling);
}

// ---- Scene expectations and the field table ------------------------------------------------

void MainMenuScript::validate(const MainMenuScript& m, engine::Problems& problems) {
  const auto& self = m.gameObject();
  if (m.levelButtons.size() < std::size_t(kLevelButtons))
    problems.add(self, "MainMenuScript.levelButtons needs at least 11 buttons");
  if (m.levelUnlockImg.size() < std::size_t(kLevelButtons))
    problems.add(self, "MainMenuScript.levelUnlockImg needs at least 11 sprites");
  if (m.cars.empty()) problems.add(self, "MainMenuScript.cars is empty");
  if (m.carPrice.size() < m.cars.size()) problems.add(self, "MainMenuScript.carPrice has fewer prices than cars");
  if (const engine::SceneObject* cam = m.camera.get()) {
    if (!cam->getComponent<engine::Carousel>() || !cam->getComponent<LevelCarousel>())
      problems.add(*cam, "the main camera needs a Carousel and a LevelCarousel");
    if (!cam->getComponent<CameraMove>()) problems.add(*cam, "the main camera needs a CameraMove");
    if (!cam->getComponent<engine::AudioSource>()) problems.add(*cam, "the main camera needs the music AudioSource");
  }
}

void MainMenuScript::reflect(engine::TypeBuilder<MainMenuScript>& t) {
  using M = MainMenuScript;
  SR_FIELD(t, mainMenuPanel, engine::required); SR_FIELD(t, CarSelectionPanel, engine::required);
  SR_FIELD(t, LevelSelectionPanel, engine::required); SR_FIELD(t, sharePanel, engine::required);
  SR_FIELD(t, exitPanel, engine::required); SR_FIELD(t, settingPanel, engine::required);
  SR_FIELD(t, loadingPanel, engine::required); SR_FIELD(t, truckInfoPanel, engine::required);
  SR_FIELD(t, cars, engine::required); SR_FIELD(t, previousCar); SR_FIELD(t, currentSelectedCar);
  SR_FIELD(t, buyCarBtn, engine::required); SR_FIELD(t, PlayBtn, engine::required);
  SR_FIELD(t, carPriceTxt, engine::required); SR_FIELD(t, cashTxt, engine::required);
  SR_FIELD(t, messageTxt, engine::required); SR_FIELD(t, CarLockImage, engine::required);
  SR_FIELD(t, carPrice); SR_FIELD(t, garage, engine::required); SR_FIELD(t, slider, engine::required);
  SR_FIELD(t, levelUnlockImg); SR_FIELD(t, levelButtons); SR_FIELD(t, camera, engine::required);
  SR_FIELD(t, soundImg, engine::required); SR_FIELD(t, musicImg, engine::required); SR_FIELD(t, controlsImag, engine::required);
  SR_FIELD(t, soundOn); SR_FIELD(t, soundOff);
  SR_FIELD(t, buttonControlIcon); SR_FIELD(t, steeringControlIcon);
  SR_FIELD(t, tiltControlIcon); SR_FIELD(t, tcs_orbitcamra);
  SR_FIELD(t, speedTxt); SR_FIELD(t, accelarationTxt); SR_FIELD(t, handlingTxt);
  SR_FIELD(t, bGImg, engine::required); SR_FIELD(t, truckInfoBtn, engine::required); SR_FIELD(t, noOfunlocklevels);
  SR_FIELD(t, buttonClick); SR_FIELD(t, buycar2);
  SR_FIELD(t, nextAndPrevious); SR_FIELD(t, truckInfo1);
  SR_FIELD(t, audioSource, engine::required);

  t.method("MainMenuPanel_Function", &M::MainMenuPanel_Function).method("SharePanel_Function", &M::SharePanel_Function);
  t.method("ExitPanel_Function", &M::ExitPanel_Function).method("SettingPanel_Function", &M::SettingPanel_Function);
  t.method("ControlBtn", &M::ControlBtn).method("otherTitle", &M::otherTitle);
  t.method("UI_Sound", &M::UI_Sound).method("sound_Function", &M::sound_Function);
  t.method("LoadScene", &M::LoadScene).method("Message", &M::Message);
  t.method("CarSelectionPanel_Function", &M::CarSelectionPanel_Function).method("CarPrice", &M::CarPrice);
  t.method("BuyCar", &M::BuyCar).method("CameraPositionSetting", &M::CameraPositionSetting);
  t.method("HideTruckInfo", &M::HideTruckInfo);
  t.method("LevelSelectionFunction", &M::LevelSelectionFunction);
  t.method("LevelSelectionPanel_Function", &M::LevelSelectionPanel_Function);
  t.method("levelSelectionPanel_BackBtn", &M::levelSelectionPanel_BackBtn);
}

}  // namespace game
