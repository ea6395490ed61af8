#pragma once
// Collider pairs that stand from step to step (trigger overlaps, solid contacts), kept in place
// in a hash map keyed by the pair: each step stamps the pairs its manifolds confirm, and a pair
// left unstamped has ended (unless its manifold rests, see PhysicsWorld).
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/Handle.h"

namespace engine {

struct PairKey {
  EntityId a, b;
  friend bool operator==(const PairKey&, const PairKey&) = default;
  bool involves(EntityId id) const { return a == id || b == id; }
};

struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const noexcept {
    const std::hash<EntityId> h;
    return h(k.a) * 0x9e3779b97f4a7c15ull ^ h(k.b);
  }
};

template <class V> using PairTable = std::unordered_map<PairKey, V, PairKeyHash>;

}  // namespace engine
