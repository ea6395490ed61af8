#include "app/GameHost.h"

#include <chrono>
#include <thread>

#include "app/ShippedNavMesh.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/ModelMeshes.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyValueStore.h"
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
  // Focus runs second because it works on the input state that the line before makes current.
  void beginFrame() override {
    engine::Input::beginFrame();
    engine::Focus::frame();  // keys and the controller on the menus, before the scene's Update
  }
};

// A requested folder is returned unchecked. If the program's own link can't be read, the error
// code keeps this from throwing and the source tree's content is used.
std::filesystem::path GameHost::findContent(const std::filesystem::path& requested) {
  if (!requested.empty()) return requested;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // A program at /usr/bin/game looks in /usr/share/supplyrun/content; build.json has to be there
    // for the folder to count.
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

void GameHost::prepareToCheck(engine::Context& c) {
  engine::Mesh::registerBuiltins();
  engine::registerModelMeshes();
  c.make<engine::PhysicsWorld>();
  c.make<engine::Navigation>().setAutoBake(false);
  c.make<engine::AudioOutput>(true);
}

GameHost::GameHost(const LaunchOptions& options)
    : options_(options), context_(std::make_unique<engine::Context>()) {
  engine::Context& c = *context_;
  engine::Application::setHeadless(options.headless);
  if (options.seed) engine::Random::seed(*options.seed);
  c.setContentRoot(findContent(options.contentDir));
  c.setStore(&c.own(engine::KeyValueStore::open(options.dataDir.empty() ? engine::KeyValueStore::defaultDirectory()
                                                                         : options.dataDir)));
  registerTypes();
  engine::Mesh::registerBuiltins();
  engine::registerModelMeshes();

  // In the order their hooks run within a frame.
  c.make<InputFrame>();
  c.make<engine::PhysicsWorld>();
  engine::Navigation& navigation = c.make<engine::Navigation>();
  if (!options.dataDir.empty()) navigation.setCacheDirectory(options.dataDir / "navmesh");
  navigation.setShippedFile([&c] { return shippedNavMeshFile(c.runtime()); });
  c.make<engine::AudioOutput>(options.headless);
  c.make<engine::SceneManager>();
  c.setSceneLoader([this](int index) { return loadScene(index); });
}

GameHost::~GameHost() = default;  // the context takes everything it holds with it

std::shared_ptr<engine::SceneLoad> GameHost::loadScene(int buildIndex) {
  load_ = context_->scenes()->loadAsync(buildIndex);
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
  const int swaps = context_->scenes()->swapCount();
  context_->runtime().frame(realDeltaSeconds);
  sceneStarting_ = context_->scenes()->swapCount() != swaps;
}

bool GameHost::sceneLoading() const { return load_ && !load_->isDone(); }

bool GameHost::quitRequested() const { return engine::Application::quitRequested(); }

}  // namespace app
