#pragma once
// Collider pairs of one step (trigger overlaps, solid contacts) in a vector sorted by key:
// filled unsorted during the manifold pass, sealed once, then looked up by binary search.
#include <algorithm>
#include <compare>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

struct PairKey {
  EntityId a, b;
  friend auto operator<=>(const PairKey& x, const PairKey& y) {
    if (auto c = x.a.index <=> y.a.index; c != 0) return c;
    if (auto c = x.a.generation <=> y.a.generation; c != 0) return c;
    if (auto c = x.b.index <=> y.b.index; c != 0) return c;
    return x.b.generation <=> y.b.generation;
  }
  friend bool operator==(const PairKey&, const PairKey&) = default;
  bool involves(EntityId id) const { return a == id || b == id; }
};

template <class V> class PairTable {
 public:
  using Entry = std::pair<PairKey, V>;

  void add(PairKey key, V value) { entries_.emplace_back(key, std::move(value)); }
  // Sorts and keeps one entry per key: the first by `better` (a strict order on values).
  template <class Better> void seal(Better better) {
    std::sort(entries_.begin(), entries_.end(), [&](const Entry& x, const Entry& y) {
      return x.first != y.first ? x.first < y.first : better(x.second, y.second);
    });
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& x, const Entry& y) { return x.first == y.first; }),
                   entries_.end());
  }
  bool contains(const PairKey& key) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, const PairKey& k) { return e.first < k; });
    return it != entries_.end() && it->first == key;
  }
  template <class Pred> void eraseIf(Pred pred) { std::erase_if(entries_, pred); }
  // Calls f(entry) for each entry whose key `other` lacks: one merge pass over both.
  template <class U, class F> void forEachMissingFrom(const PairTable<U>& other, F f) const {
    auto it = other.entries().begin();
    const auto end = other.entries().end();
    for (const Entry& e : entries_) {
      while (it != end && it->first < e.first) ++it;
      if (it == end || it->first != e.first) f(e);
    }
  }
  void clear() { entries_.clear(); }
  const std::vector<Entry>& entries() const { return entries_; }
  void swap(PairTable& other) { entries_.swap(other.entries_); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
