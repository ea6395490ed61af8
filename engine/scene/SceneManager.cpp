#include "engine/scene/SceneManager.h"

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {

// A scene being built may name the objects that survive scene loads, but not the old scene.
class PersistentRefs final : public RefContext {
 public:
  SceneObject* resolve(const std::string& path) const override {
    return findInRoots(context().runtime().persistentRoots(), path);
  }
  std::string pathOf(const SceneObject& o) const override { return context().runtime().pathOf(o); }
};
const PersistentRefs persistentRefs;

}  // namespace

SceneManager::~SceneManager() {
  for (Worker& w : workers_) {
    // Cancelled first so the join need not wait for the whole scene; a std::thread still joinable
    // when destroyed would end the program.
    w.load->cancel_ = true;
    w.thread.join();
  }
}

void SceneManager::supersede(int buildIndex) {
  if (!pending_) return;
  // The worker runs on until it sees cancel_ or finishes; its result is dropped and joinFinished()
  // collects the thread later.
  pending_->fail("superseded by the load of build index " + std::to_string(buildIndex));
  pending_.reset();
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(int buildIndex) {
  supersede(buildIndex);
  auto load = std::make_shared<SceneLoad>(buildIndex);
  std::string name;
  try {
    name = BuildList::read().scene(buildIndex);
  } catch (const SceneError& e) {
    log::error("scene load: ", e.what());
    load->fail(e.what());
    return load;
  }
  pending_ = load;
  // The worker holds its own reference to the load, so a superseded one stays valid until the
  // thread ends. The factor 0.85 keeps progress below kParsed while reading.
  workers_.push_back({std::thread([load, root = Assets::root(), name] {
                        try {
                          SceneFile scene = SceneFile::read(
                              root, name, [&](float share) { load->progress_ = 0.85f * share; }, &load->cancel_);
                          std::lock_guard lock(load->mutex_);
                          load->scene_ = std::move(scene);
                        } catch (const std::exception& e) {
                          std::lock_guard lock(load->mutex_);
                          load->parseError_ = e.what();
                        }
                        // Set after the result is stored, on failure too, so a reader that sees it
                        // finds a scene or an error.
                        load->parsed_ = true;
                        load->progress_ = SceneLoad::kParsed;  // only once parsed: ready to swap
                      }),
                      load});
  return load;
}

bool SceneManager::loadNow(int buildIndex, std::string* error) {
  supersede(buildIndex);
  try {
    SceneFile scene = SceneFile::read(Assets::root(), BuildList::read().scene(buildIndex));
    return swapIn(scene, buildIndex, error);
  } catch (const SceneError& e) {
    if (error) *error = e.what();
    else log::error("scene load: ", e.what());
    return false;
  }
}

bool SceneManager::swapIn(SceneFile& scene, int buildIndex, std::string* error) {
  // Fields that name these templates share what was just read.
  for (auto& [name, t] : scene.templates) Assets::put<Template>(name, t);
  SceneBuilder builder(&persistentRefs, true);
  try {
    for (const ObjectDesc& root : scene.roots) builder.add(root);
    builder.setFields(true);
  } catch (const SceneError& e) {
    builder.abandon();
    if (error) *error = e.what();
    else log::error("scene load: ", e.what());
    return false;
  }
  context().runtime().replaceScene(builder.roots(), buildIndex);
  ++swaps_;
  events::record("scene", {{"index", buildIndex}});
  log::info("scene ", buildIndex, " (", scene.file, ") is in");
  return true;
}

void SceneManager::joinFinished() {
  std::erase_if(workers_, [](Worker& w) {
    if (!w.load->parsed_) return false;
    w.thread.join();
    return true;
  });
}

void SceneManager::endFrame() {
  joinFinished();
  if (!pending_ || !pending_->parsed_ || !pending_->allowActivation()) return;
  // Taken out before the swap, so a loadAsync() made during it does not fail this load as
  // superseded.
  const std::shared_ptr<SceneLoad> load = std::move(pending_);
  pending_.reset();
  std::optional<SceneFile> scene;
  std::string parseError;
  {
    std::lock_guard lock(load->mutex_);
    scene = std::move(load->scene_);
    parseError = std::move(load->parseError_);
  }
  // swapIn() writes a build error here instead of logging it, so a failure is logged once, below.
  std::string error = parseError;
  if (scene && swapIn(*scene, load->buildIndex(), &error)) {
    load->succeed();
    return;
  }
  log::error("scene load: ", error);
  load->fail(error);
}

}  // namespace engine
