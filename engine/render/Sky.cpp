#include "engine/render/Sky.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/Light.h"

namespace engine {
namespace {

const Sky* current_ = nullptr;

}  // namespace

const Sky* Sky::current() { return current_; }

void Sky::OnEnable() {
  current_ = this;
  if (Camera* camera = Camera::main()) {
    camera->horizonColor = hazeColor;
    camera->zenithColor = zenithColor;
  }
}

void Sky::OnDisable() {
  if (current_ == this) current_ = nullptr;
}

void Sky::reflect(TypeBuilder<Sky>& t) {
  SR_FIELD(t, horizonColor); SR_FIELD(t, zenithColor);
  SR_FIELD(t, hazeColor); SR_FIELD(t, hazeHeight);
  SR_FIELD(t, sunColor); SR_FIELD(t, sunSize); SR_FIELD(t, sunGlow);
}

void appendSunDisc(std::vector<vec4>& directions, std::vector<std::uint32_t>& indices) {
  // A centre, the disc's rim at radius 1, and a rim of halo at 2.2 that fades into the sky.
  constexpr int kAround = 16;
  const auto centre = std::uint32_t(directions.size());
  directions.emplace_back(0.f, 0.f, 0.f, 1.f);
  for (const float r : {1.f, 2.2f})
    for (int i = 0; i < kAround; ++i) {
      const float a = glm::two_pi<float>() * float(i) / kAround;
      directions.emplace_back(r * std::cos(a), r * std::sin(a), 0.f, r > 1.5f ? 0.f : 1.f);
    }
  const auto rim = [&](int ring, int i) { return centre + 1u + std::uint32_t(ring * kAround + (i % kAround)); };
  for (int i = 0; i < kAround; ++i) {
    for (std::uint32_t v : {centre, rim(0, i), rim(0, i + 1)}) indices.push_back(v);
    for (std::uint32_t v : {rim(0, i), rim(1, i), rim(1, i + 1), rim(0, i), rim(1, i + 1), rim(0, i + 1)}) indices.push_back(v);
  }
}

void setSkyUniforms(GpuProgram& program, const Camera& camera, const Light* light) {
  const Sky* sky = Sky::current();
  const vec3 toSun = light ? -glm::normalize(light->direction()) : glm::normalize(vec3(-0.3f, 1.f, -0.4f));
  // The sun's frame: across it, and towards it.
  const vec3 across = glm::normalize(std::abs(toSun.y) < 0.99f ? glm::cross(kUp, toSun) : kRight);
  program.set("uSunFrame", glm::mat3(across, glm::cross(toSun, across), toSun));
  program.set("uSunDirection", toSun);
  program.set("uHorizon", camera.horizonColor);
  program.set("uZenith", camera.zenithColor);
  program.set("uAboveHaze", sky ? sky->horizonColor : camera.horizonColor);
  program.set("uSunColor", sky ? sky->sunColor : vec3(1.f, 0.97f, 0.88f));
  const float size = sky ? sky->sunSize : 1.6f, haze = sky ? sky->hazeHeight : 6.f;
  program.set("uSunShape", vec4(std::tan(glm::radians(size)), std::sin(glm::radians(std::max(haze, 0.5f))),
                                light ? 1.f : 0.f, sky ? sky->sunGlow : 0.25f));
}

}  // namespace engine
