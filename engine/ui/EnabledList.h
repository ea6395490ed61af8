#pragma once
// The components of one kind that are enabled in an active hierarchy, kept as their OnEnable
// and OnDisable come, so a frame's lookups need not walk the whole scene; handed out in scene
// order (the order Runtime::forEachObject visits them). The order is worked out again only
// after one came or went: an object keeps its place among the others while it lives (a new one
// goes after its siblings), and nothing moves the user interface's objects to other parents.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Each object's place in the order Runtime::forEachObject visits: keys that sort that way.
std::vector<std::vector<std::uint32_t>> sceneOrderKeys(const std::vector<const SceneObject*>& objects);

template <class T> class EnabledList {
 public:
  // Whether only the first T on an object counts, as getComponent<T>() finds it.
  enum class Count { FirstOnObject, Every };
  explicit EnabledList(Count count) : count_(count) {}

  void add(T& component) {
    all_.emplace_back(&component);
    ordered_ = false;
  }
  void remove(T& component) {
    std::erase(all_, Handle<T>(&component));
    ordered_ = false;
  }

  // Those enabled in an active hierarchy now, in scene order.
  std::vector<T*> inSceneOrder() {
    if (!ordered_) order();
    std::vector<T*> out;
    out.reserve(inOrder_.size());
    for (const Handle<T>& h : inOrder_)
      if (T* c = h.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
  }

 private:
  void order() {
    std::erase_if(all_, [](const Handle<T>& h) { return !h; });
    std::vector<const SceneObject*> objects;
    std::vector<Handle<T>> kept;
    for (const Handle<T>& h : all_) {
      T* c = h.get();
      if (count_ == Count::FirstOnObject && c->gameObject().template getComponent<T>() != c) continue;
      objects.push_back(&c->gameObject());
      kept.push_back(h);
    }
    const std::vector<std::vector<std::uint32_t>> keys = sceneOrderKeys(objects);
    std::vector<std::size_t> at(kept.size());
    std::iota(at.begin(), at.end(), std::size_t(0));
    std::stable_sort(at.begin(), at.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    inOrder_.clear();
    for (std::size_t i : at) inOrder_.push_back(kept[i]);
    ordered_ = true;
  }

  Count count_;
  std::vector<Handle<T>> all_;      // in enable order
  std::vector<Handle<T>> inOrder_;  // as of the last change
  bool ordered_ = true;
};

}  // namespace engine
