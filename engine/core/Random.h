#pragma once
// The one random generator behind every random pick; seeded from the command line for
// repeatable plays. Its mapping to ranges is our own, so a seed gives the same picks everywhere.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void seed(std::uint64_t seed);
  static int range(int n);                   // uniform in [0, n); 0 when n <= 0
  static int range(int lo, int hiExclusive);  // uniform in [lo, hi); lo when the range is empty
  static float value();                       // uniform in [0, 1)
  static float range(float lo, float hi);     // uniform in [lo, hi)
};

}  // namespace engine
