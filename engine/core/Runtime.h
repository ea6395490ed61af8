#pragma once
// The runtime: the live scene, the frame loop, the scheduler of sequences and calls, and the
// deferred destruction of objects. Its context makes it (one at a time) and reaches it by
// context().runtime(); everything runs on its thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class Runtime {
 public:
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // ---- Objects ----
  // A new object, live at once (Awake runs as components are added) unless it is created
  // under a staged parent or `staged` is set: then it waits for spawn() or replaceScene().
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr, bool staged = false);
  void spawn(SceneObject& stagedRoot);  // into the scene, woken: Awake and OnEnable now
  void discard(SceneObject& stagedRoot);  // a staged object that will never be used
  void destroy(SceneObject& object, float delay = 0);  // at the end of the frame (or later)
  void destroy(Component& component, float delay = 0);
  void dontDestroyOnLoad(SceneObject& root);

  // Active objects only, in scene order (the scene first, then the persistent objects).
  SceneObject* find(std::string_view name) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T> T* findObjectOfType() const {
    T* found = nullptr;
    forEachObject([&](SceneObject& o) {
      if (!found && o.activeInHierarchy()) found = o.getComponent<T>();
    });
    return found;
  }
  // Every object, active or not, depth first in scene order.
  void forEachObject(const std::function<void(SceneObject&)>& visit) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  const std::vector<SceneObject*>& persistentRoots() const { return persistent_; }

  // Paths: "/"-separated names from a root; a single name is the first object of that name,
  // active or not; the empty path is the scene itself (null here).
  SceneObject* findPath(std::string_view path) const;
  std::string pathOf(const SceneObject& object) const;
  const RefContext& refs() const;  // paths in the live scene

  // ---- Scenes ----
  int sceneIndex() const { return sceneIndex_; }
  // Destroys the current scene (not the persistent objects) and wakes the staged roots.
  void replaceScene(std::vector<SceneObject*> stagedRoots, int buildIndex);

  // ---- Frame ----
  void addSystem(System& system);
  void removeSystem(System& system);
  void frame(float realDeltaSeconds);
  int stepsLastFrame() const { return stepsLastFrame_; }

 private:
  friend class Context;
  friend class Component;
  friend class SceneObject;
  Runtime();
  struct Invocation {
    EntityId owner;
    std::string method;
    double due;
    double every;  // < 0: once
    std::int64_t afterFrame;
    std::uint64_t order;
    bool cancelled = false;
  };
  struct PendingDestroy {
    EntityId target;
    double at;
  };
  struct LiveSnapshot {
    std::vector<EntityId> all;
    std::vector<EntityId> fixedUpdaters, updaters, lateUpdaters;  // those with that hook of their own
  };

  void wake(SceneObject& object);
  void activateTree(SceneObject& object);
  void deactivateTree(SceneObject& object);
  void deliverEnable(Component& c);
  void deliverDisable(Component& c);
  void addLive(Component& c);
  const LiveSnapshot& liveSnapshot();
  void startPending(const std::vector<EntityId>& snapshot);
  void runSequences();
  void runInvocations();
  void flushDestroys();
  void destroyNow(SceneObject& object);
  void destroyNow(Component& component);
  void destroyAll(std::vector<SceneObject*>& list);
  void unlink(SceneObject& object);
  void freeTree(SceneObject& object);
  void schedule(Component& owner, const std::string& method, float delay, float every);
  void cancel(const Component& owner, const std::string* method);
  bool invoking(const Component& owner, const std::string& method) const;
  void trackTasks(Component& c);

  std::vector<SceneObject*> roots_, persistent_;
  std::vector<EntityId> live_;   // components that may get frame callbacks, in enable order
  // live_ as the passes iterate it, taken again only after components came or went.
  LiveSnapshot liveSnapshot_;
  std::uint64_t liveChanges_ = 0, snapshotOfChange_ = ~std::uint64_t(0);
  std::vector<EntityId> taskOwners_;
  std::vector<Invocation> invocations_;
  std::vector<Invocation>* firingRound_ = nullptr;  // the calls being made now
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<System*> systems_;
  std::uint64_t invocationOrder_ = 0;
  int stepsLastFrame_ = 0;
  bool startsPending_ = false;  // a component not yet started was enabled since the last pass
  int sceneIndex_ = -1;
};

}  // namespace engine
