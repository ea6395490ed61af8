#pragma once
// The whole menu scene: one panel at a time (main menu, garage, level selection, settings,
// exit, share, loading), the stored sound, music and control settings, the garage's trucks and
// purchases, the level buttons, and the load of the level scene behind a progress bar.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraMove.h"

namespace game {

class MainMenuScript : public engine::Component {
  SR_COMPONENT(MainMenuScript)
 public:
  template <class T> using Ref = engine::Handle<T>;
  using Object = engine::Handle<engine::SceneObject>;
  using SpriteRef = std::shared_ptr<engine::Sprite>;
  using ClipRef = std::shared_ptr<engine::AudioClip>;

  Object mainMenuPanel;
  Object CarSelectionPanel;
  Object LevelSelectionPanel;
  Object sharePanel;
  Object exitPanel;
  Object settingPanel;
  Object loadingPanel;
  Object truckInfoPanel;
  std::vector<Object> cars;  // truck-index order; each name is that truck's key
  int previousCar = 0;
  int currentSelectedCar = 0;
  Object buyCarBtn;
  Object PlayBtn;
  Ref<engine::Text> carPriceTxt;
  Ref<engine::Text> cashTxt;
  Object messageTxt;
  Object CarLockImage;
  std::vector<int> carPrice;
  Object garage;
  Ref<engine::Slider> slider;
  std::vector<SpriteRef> levelUnlockImg;
  std::vector<Ref<engine::Button>> levelButtons;  // the buttons of levels 2 to 12
  Object camera;  // the main camera's object: the level carousel and the music source
  Ref<engine::Image> soundImg;
  Ref<engine::Image> musicImg;
  Ref<engine::Image> controlsImag;
  SpriteRef soundOn;
  SpriteRef soundOff;
  SpriteRef buttonControlIcon;
  SpriteRef steeringControlIcon;
  SpriteRef tiltControlIcon;
  Ref<CameraMove> tcs_orbitcamra;  // the owner of the orbit settings record the garage rewrites
  Ref<engine::Text> speedTxt;
  Ref<engine::Text> accelarationTxt;
  Ref<engine::Text> handlingTxt;
  Ref<engine::Image> bGImg;
  Ref<engine::Button> truckInfoBtn;
  int noOfunlocklevels = 0;
  ClipRef buttonClick;
  ClipRef buycar2;
  ClipRef nextAndPrevious;
  ClipRef truckInfo1;
  Ref<engine::AudioSource> audioSource;

  static constexpr int kLevelButtons = 11;
  static constexpr int kLevelScene = 1;
  static constexpr float kMessageSeconds = 3.f;
  static constexpr float kInfoCardSeconds = 3.f;

  void Start() override;
  void Update() override;

  // Main menu, share, exit and settings panels; the control toggle; the other title's page.
  void MainMenuPanel_Function(int btn);
  void SharePanel_Function(int btn);
  void ExitPanel_Function(int btn);
  void SettingPanel_Function(int btn);
  void ControlBtn();
  void otherTitle();

  void UI_Sound(ClipRef clip);
  void sound_Function();
  engine::Task LoadScene();
  engine::Task Message();

  // The garage.
  void CarSelectionPanel_Function(int btn);
  void CarPrice();
  void BuyCar();
  void CameraPositionSetting();
  engine::Task HideTruckInfo();

  // The level selection.
  void LevelSelectionFunction(int level);
  void LevelSelectionPanel_Function(int level);
  void levelSelectionPanel_BackBtn();

  static void validate(const MainMenuScript& menu, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<MainMenuScript>& t);

 private:
  engine::SceneObject* car(int index) const;  // null (logged) past the list
  bool owned(int index) const;
  void switchCar(int index, bool on) const;
  void stepCar(bool next);
  void showCar(int index);
  void showCash();
  void setMusicSource(bool on) const;
  void setCarousel(bool on) const;
  OrbitSettings* orbitSettings() const;
  void writeInfoTexts(int index) const;
};

}  // namespace game
