#pragma once
// What the renderer draws and lights the scene with: its components sign in here when they are
// enabled on an active object and out when they are disabled, so a frame walks them alone, not
// every component of every object. Kept by handle: one gone without signing out reads as absent.
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class PointLight;
class Terrain;

template <class T> class Registered {
 public:
  void add(const T& c) {
    if (index_.emplace(c.id(), items_.size()).second) items_.emplace_back(&c);
  }
  // The last one takes the leaver's place: the order stays the same from run to run.
  void remove(const T& c) {
    const auto it = index_.find(c.id());
    if (it == index_.end()) return;
    const std::size_t i = it->second;
    index_.erase(it);
    if (i + 1 != items_.size()) {
      items_[i] = items_.back();
      index_[items_[i].id()] = i;
    }
    items_.pop_back();
  }
  const std::vector<Handle<T>>& items() const { return items_; }

 private:
  std::vector<Handle<T>> items_;
  std::unordered_map<EntityId, std::size_t> index_;
};

struct RenderRegistry {
  static Registered<MeshRenderer>& meshRenderers();
  static Registered<Terrain>& terrains();
  static Registered<ParticleSystem>& particleSystems();
  static Registered<PointLight>& pointLights();
  static Registered<Light>& lights();
  static Registered<Camera>& cameras();
};

}  // namespace engine
