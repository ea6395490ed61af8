/*
 * Draws from one shared generator with a fixed starting seed, so the order of calls decides each
 * result; an empty integer range uses up no draw.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64 generator{20261223};

// Uniform in [0, n) without modulo bias.
std::uint64_t below(std::uint64_t n) {
  // A multiple of n: for 10 it ends in 610, and draws from there up are retried.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  std::uint64_t x;
  do x = generator(); while (x >= limit);
  return x % n;
}
}  // namespace

void Random::seed(std::uint64_t s) { generator.seed(s); }

int Random::range(int n) { return n <= 0 ? 0 : int(below(std::uint64_t(n))); }

int Random::range(int lo, int hi) { return hi <= lo ? lo : lo + range(hi - lo); }

float Random::value() { return float(generator() >> 40) * (1.0f / float(1u << 24)); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace engine
