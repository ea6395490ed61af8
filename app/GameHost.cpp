#include "app/GameHost.h"

#include <chrono>
#include <thread>

#include "app/ShippedNavMesh.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/ModelMeshes.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Focus.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/LocalAdService.h"
#include "engine/render/RenderTypes.h"
#include "engine/world/WorldTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/SceneLoading.h"
#include "game/menu/MenuTypes.h"
#include "game/objectives/ObjectiveTypes.h"
#include "game/vehicle/VehicleModule.h"
#include "game/wildlife/WildlifeTypes.h"

namespace app {

// Input first in every frame: the platform's state for this frame becomes current.
struct InputFrame final : engine::System {
  void beginFrame() override {
    engine::Input::beginFrame();
    engine::Focus::frame();  // keys and the controller on the menus, before the scene's Update
  }
};

struct GameHost::Subsystems {
  explicit Subsystems(bool headless) : audio(headless) {}
  // In the order their hooks run within a frame.
  InputFrame input;
  engine::PhysicsWorld physics;
  engine::Navigation navigation;
  engine::AudioOutput audio;
  engine::SceneManager scenes;
};

std::filesystem::path GameHost::findContent(const std::filesystem::path& requested) {
  if (!requested.empty()) return requested;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = exe.parent_path().parent_path() / "share/supplyrun/content";
    if (std::filesystem::exists(installed / "build.json")) return installed;
  }
  return SR_SOURCE_CONTENT;
}

void GameHost::registerTypes() {
  // Every component type that scene files and the driver may name, once per process.
  static bool done = false;
  if (done) return;
  done = true;
  engine::registerAudioTypes();
  engine::registerUiTypes();
  engine::registerPhysicsTypes();
  engine::registerNavTypes();
  engine::registerRenderTypes();
  engine::registerWorldTypes();
  game::registerAdTypes();
  game::registerLevelTypes();
  game::registerMenuTypes();
  game::registerVehicleTypes();
  game::registerVehicleCommands();
  game::registerObjectiveTypes();
  game::registerWildlifeTypes();
}

GameHost::GameHost(const LaunchOptions& options) : options_(options) {
  engine::Application::setHeadless(options.headless);
  if (options.seed) engine::Random::seed(*options.seed);
  engine::Assets::setRoot(findContent(options.contentDir));
  store_ = engine::KeyValueStore::open(options.dataDir.empty() ? engine::KeyValueStore::defaultDirectory()
                                                               : options.dataDir);
  engine::Prefs::use(store_.get());
  registerTypes();
  engine::Mesh::registerBuiltins();
  engine::registerModelMeshes();

  systems_ = std::make_unique<Subsystems>(options.headless);
  if (!options.dataDir.empty()) systems_->navigation.setCacheDirectory(options.dataDir / "navmesh");
  systems_->navigation.setShippedFile([this] { return shippedNavMeshFile(*runtime_); });
  runtime_ = std::make_unique<engine::Runtime>();
  for (engine::System* s : std::initializer_list<engine::System*>{
           &systems_->input, &systems_->physics, &systems_->navigation, &systems_->audio, &systems_->scenes})
    runtime_->addSystem(*s);
  game::setSceneLoader([this](int index) { return loadScene(index); });
}

GameHost::~GameHost() {
  game::setSceneLoader({});
  runtime_.reset();  // components let go of the subsystems first
  systems_.reset();
  engine::Prefs::use(nullptr);
}

std::shared_ptr<engine::SceneLoad> GameHost::loadScene(int buildIndex) {
  load_ = systems_->scenes.loadAsync(buildIndex);
  if (load_->failed()) engine::log::error("scene ", buildIndex, ": ", load_->error());
  return load_;
}

void GameHost::frame(float realDeltaSeconds) {
  if (waitForLoads_ && sceneLoading()) {
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + seconds(60);
    while (load_->progress() < engine::SceneLoad::kParsed && !load_->isDone() && steady_clock::now() < giveUp)
      std::this_thread::sleep_for(milliseconds(1));
  }
  const int swaps = systems_->scenes.swapCount();
  runtime_->frame(realDeltaSeconds);
  sceneStarting_ = systems_->scenes.swapCount() != swaps;
}

bool GameHost::sceneLoading() const { return load_ && !load_->isDone(); }

bool GameHost::quitRequested() const { return engine::Application::quitRequested(); }

}  // namespace app
