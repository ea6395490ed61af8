#pragma once
// The one context of a running game: the runtime, the subsystems in the order their frame hooks
// run, the saved state, the content folder and the scene loader, and a slot for each kind of
// state that lives as long as the game (the input, the event record, the asset cache, the game
// layer's own pieces). One exists at a time and engine::context() reaches it; when it goes,
// everything it held goes with it, so the next one starts clean. What stays process-wide needs
// no owner: the frame clock (Time, reset by each runtime), the log, the one random generator
// (seeded by the host), the entity table (its generations make old handles read absent) and the
// registries of types, commands and asset makers.
#include <cassert>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class AudioOutput;
class KeyValueStore;
class Navigation;
class PhysicsWorld;
class Runtime;
class SceneLoad;
class SceneManager;

// Starts a scene load by build index: the composition root's, so game code only names an index.
using SceneLoader = std::function<std::shared_ptr<SceneLoad>(int buildIndex)>;

class Context {
 public:
  Context();
  ~Context();  // the runtime first (components let go of the subsystems), then the rest, newest first
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Runtime& runtime() const { return *runtime_; }

  // Keeps `piece` until the context goes. A System also joins the frame hooks, in the order
  // pieces come; the engine's own subsystems become reachable by their accessors.
  template <class T> T& own(std::unique_ptr<T> piece);
  template <class T, class... Args> T& make(Args&&... args) {
    return own(std::make_unique<T>(std::forward<Args>(args)...));
  }

  // Destroys one piece now, out of the frame hooks and its accessor: a subsystem that goes
  // before its runtime (tests of that).
  template <class T> void drop(T& piece) {
    if constexpr (std::is_base_of_v<System, T>) leave(piece);
    forget(&piece);
  }

  // Null when this context runs without them.
  PhysicsWorld* physics() const { return find<PhysicsWorld>(); }
  Navigation* navigation() const { return find<Navigation>(); }
  AudioOutput* audio() const { return find<AudioOutput>(); }
  SceneManager* scenes() const { return find<SceneManager>(); }

  // The saved state Prefs reads and writes; null until set (Prefs then keeps one in memory).
  KeyValueStore* store() const { return store_; }
  void setStore(KeyValueStore* store) { store_ = store; }  // owned here (own) or by the caller

  // The folder asset and scene names are relative to.
  const std::filesystem::path& contentRoot() const { return contentRoot_; }
  void setContentRoot(std::filesystem::path root) { contentRoot_ = std::move(root); }

  const SceneLoader& sceneLoader() const { return sceneLoader_; }
  void setSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }

  // The one T of this context, made (T()) on first use and kept until the context goes.
  template <class T> T& get() {
    if (T* found = find<T>()) return *found;
    return emplace<T>();
  }
  template <class T> T* find() const {
    const std::size_t index = slotOf<T>();
    return index < slots_.size() ? static_cast<T*>(slots_[index]) : nullptr;
  }
  template <class T, class... Args> T& emplace(Args&&... args) {
    assert(!find<T>() && "one piece of a kind in a context");
    T& made = own(std::make_unique<T>(std::forward<Args>(args)...));
    slot<T>() = &made;
    return made;
  }

 private:
  friend Context& context();
  friend bool hasContext();
  static inline Context* current_ = nullptr;

  // A number per type, the same for every context: the index of its slot.
  template <class T> static std::size_t slotOf() {
    static const std::size_t index = newSlot();
    return index;
  }
  static std::size_t newSlot();
  template <class T> void*& slot() {
    const std::size_t index = slotOf<T>();
    if (index >= slots_.size()) slots_.resize(index + 1, nullptr);
    return slots_[index];
  }
  void join(System& system);  // the runtime calls its hooks from the next frame on
  void leave(System& system);
  void forget(void* piece);

  Runtime* runtime_ = nullptr;  // owned; reachable while it is destroyed
  std::vector<std::shared_ptr<void>> owned_;
  std::vector<void*> slots_;
  KeyValueStore* store_ = nullptr;
  std::filesystem::path contentRoot_ = "content";
  SceneLoader sceneLoader_;
};

// The context in use: the one way to reach the runtime, the subsystems and the game's state.
inline Context& context() {
  assert(Context::current_ && "no context exists");
  return *Context::current_;
}
// Whether one is in use (code that may run without, or after its runtime has gone).
inline bool hasContext() { return Context::current_ != nullptr; }

template <class T> T& Context::own(std::unique_ptr<T> piece) {
  T& kept = *piece;
  owned_.emplace_back(std::move(piece));
  if constexpr (std::is_base_of_v<System, T>) join(kept);
  // The engine's subsystems are reached by their accessors: the newest made holds the slot.
  if constexpr (std::is_same_v<T, PhysicsWorld> || std::is_same_v<T, Navigation> || std::is_same_v<T, AudioOutput> ||
                std::is_same_v<T, SceneManager>)
    slot<T>() = &kept;
  return kept;
}

}  // namespace engine
