#pragma once
// The play controller of the level scene: sets the level up, runs the countdown, watches the
// parking indicator, ends a play as completed or failed, owns the in-game panels' handlers and
// the scene load behind the loading panel. Its object is "Game_Manager".
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundations/PlayControl.h"

namespace game {

class LevelManager;
class LightController;

class GameManager : public PlayControl {
  SR_COMPONENT(GameManager)
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;

  engine::Handle<engine::Image> parkingImage;  // a fill of exactly 1 means parked
  bool oneTime = false;
  ObjectRef IntroductionPanel;
  ObjectRef gamePlayPanel;
  ObjectRef levelCompletePanel;
  ObjectRef levelFailedPanel;
  ObjectRef controlsPanel;
  ObjectRef PausePanel;
  ObjectRef loadingPanel;
  ObjectRef rateUsPanel;
  engine::Handle<engine::Slider> slider;
  ObjectRef playerCar;
  ObjectRef velkMainCamera;
  bool isGame = false;
  engine::Handle<LevelManager> levelManager;
  engine::Handle<engine::Text> txtLevelScore;
  engine::Handle<engine::Text> txtTimeBounes;
  engine::Handle<engine::Text> txtTotalScore;
  engine::Handle<engine::Text> txtTime;
  int time = 0;
  int mint = 0;
  int sec = 0;
  ObjectRef txt1, txt2, txt3, txt4;
  // The animal herds: the wildlife part of this controller works these.
  std::vector<std::shared_ptr<engine::Template>> animals;
  ObjectRef pathParent1;
  std::vector<ObjectRef> beforePoints;
  ObjectRef pathParent2;
  std::vector<ObjectRef> afterPoints;
  std::vector<ObjectRef> beforeAnimalslist;
  std::vector<ObjectRef> afterAnimalslist;
  int j = 0;
  ObjectRef car;
  ObjectRef levelNameObj;
  engine::Handle<LightController> lightcontroller;
  engine::Handle<engine::AudioSource> audioSource;
  std::shared_ptr<engine::AudioClip> BtnClick;
  std::shared_ptr<engine::AudioClip> gameOverClip;
  std::shared_ptr<engine::AudioClip> levelComplete;
  std::shared_ptr<engine::AudioClip> parkingAudio;
  bool isadshow = false;

  void Start() override;
  void Update() override;

  void time_Fucntion();
  engine::Task ShowLevelComplete_Panel();
  void Levelfailed(int reason);
  void StopCar();
  void UI_Sound(std::shared_ptr<engine::AudioClip> clip);
  engine::Task loadScene(int sceneIndex, ObjectRef panelToHide);
  void RateUsPanel_Function(int button);
  void showLevelFailedPanel();
  void sound_Function();
  void dashboardPressed() override;

  // Panel handlers: the button number, counted from 1.
  void GamePlayPanel_Function(int button);
  void PausePanel_Function(int button);
  void levelFailedPanel_Function(int button);
  void LevelCompletePanel_function(int button);
  void introductionPanel_Function(int button);
  void ControlsPanel_Function(int button);
  engine::Task showControlPanel();
  engine::Task hideControlPanel();

  static void validate(const GameManager& manager, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<GameManager>& t);

 private:
  void showOutcomeAds();
  void click();
  void load(int sceneIndex, const ObjectRef& panelToHide);
  void slideOut(const ObjectRef& panel);
  // The herds, in game/wildlife/.
  void findAnimalPoints();
  void herdCheck();
  void BeforeAnimalsInastantiate();
  void AfterAnimalInstantiation();
  void spawnHerd(int herd, const std::vector<ObjectRef>& points, std::vector<ObjectRef>& animalsList,
                 std::vector<ObjectRef>& otherList);
  bool herdsRun() const;
  static void validateHerds(const GameManager& manager, engine::Problems& problems);
};

// "{0:00}:{1:00}": minutes and seconds, two digits each, zero-padded.
std::string countdownText(int minutes, int seconds);

}  // namespace game
