#include "engine/render/ParticleSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "engine/core/Assets.h"

namespace engine {
namespace {

constexpr int kSize = 32;  // small enough to stay in the cache of software GL

// Smooth value noise over a wrapped grid, the same on every machine.
float latticeValue(int x, int y, int cells, std::uint32_t seed) {
  std::uint32_t h = std::uint32_t((x % cells + cells) % cells) * 374761393u + std::uint32_t((y % cells + cells) % cells) * 668265263u + seed * 2654435761u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

float noise(float u, float v, int cells, std::uint32_t seed) {
  const float x = u * float(cells), y = v * float(cells);
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - float(ix), fy = y - float(iy);
  const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
  const float a = latticeValue(ix, iy, cells, seed), b = latticeValue(ix + 1, iy, cells, seed);
  const float c = latticeValue(ix, iy + 1, cells, seed), d = latticeValue(ix + 1, iy + 1, cells, seed);
  return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

float turbulence(float u, float v, std::uint32_t seed) {
  return 0.5f * noise(u, v, 4, seed) + 0.3f * noise(u, v, 8, seed + 1) + 0.2f * noise(u, v, 16, seed + 2);
}

// White pixels whose alpha comes from `alpha(u, v)`, u and v from -1 to 1 across the picture.
std::shared_ptr<Sprite> picture(const std::function<float(float, float)>& alpha) {
  std::vector<std::uint8_t> rgba(std::size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (float(x) + 0.5f) / kSize * 2.f - 1.f, v = (float(y) + 0.5f) / kSize * 2.f - 1.f;
      std::uint8_t* p = &rgba[(std::size_t(y) * kSize + std::size_t(x)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = std::uint8_t(std::clamp(alpha(u, v), 0.f, 1.f) * 255.f + 0.5f);
    }
  return Sprite::make(kSize, kSize, std::move(rgba));
}

std::shared_ptr<Sprite> smokePuff() {
  return picture([](float u, float v) {
    // A ragged rim: the radius the puff reaches wobbles with the noise round it.
    const float r = std::sqrt(u * u + v * v);
    const float billow = turbulence(u * 0.5f + 0.5f, v * 0.5f + 0.5f, 11);
    const float edge = 0.62f + 0.38f * billow;
    const float body = std::clamp((edge - r) / 0.35f, 0.f, 1.f);
    return body * body * (0.55f + 0.45f * billow);
  });
}

std::shared_ptr<Sprite> debrisChunk() {
  return picture([](float u, float v) {
    // A broken polygon: its radius jumps at a few angles, its edge hard.
    const float a = std::atan2(v, u) / glm::two_pi<float>() + 0.5f;
    const float r = std::sqrt(u * u + v * v);
    const int facet = int(a * 7.f);
    const float reach = 0.55f + 0.35f * noise(float(facet) / 7.f, 0.3f, 7, 5);
    return std::clamp((reach - r) * 20.f, 0.f, 1.f);
  });
}

std::shared_ptr<Sprite> softDisc() {
  return picture([](float u, float v) {
    const float r2 = u * u + v * v;
    return std::exp(-r2 * 4.f) * std::clamp((1.f - r2) * 4.f, 0.f, 1.f);
  });
}

}  // namespace

const std::vector<std::string>& particleSpriteNames() {
  static const std::vector<std::string> names{"particles/soft", "particles/smoke", "particles/debris"};
  return names;
}

void registerParticleSprites() {
  Assets::provide<Sprite>("particles/soft", softDisc);
  Assets::provide<Sprite>("particles/smoke", smokePuff);
  Assets::provide<Sprite>("particles/debris", debrisChunk);
}

}  // namespace engine
