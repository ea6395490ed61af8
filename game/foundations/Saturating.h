#pragma once
// Sums and products of the game's counters (cash, bonus, prompt counts) that stop at the
// largest and smallest int instead of wrapping.
#include <algorithm>
#include <climits>

namespace game {

inline int saturate(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
inline int addSaturated(int a, int b) { return saturate(static_cast<long long>(a) + b); }
inline int multiplySaturated(int a, int b) { return saturate(static_cast<long long>(a) * b); }

}  // namespace game
