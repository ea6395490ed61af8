#include "engine/world/Scatter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"

namespace engine {
namespace {

// A small generator of its own (xorshift), mapped to [0, 1) the same way on every machine.
struct Draw {
  std::uint64_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return float(state >> 40) / float(1u << 24);
  }
};

}  // namespace

void Scatter::Awake() {
  const SceneObject* ground = terrain.get();
  Terrain* t = ground ? ground->getComponent<Terrain>() : nullptr;
  const HeightField* field = t ? t->heightField.get() : nullptr;
  if (!field || meshes.empty() || count <= 0) {
    if (count > 0) log::warn("Scatter on '", gameObject().name(), "': no terrain with a height field, or no meshes");
    return;
  }
  std::vector<std::pair<std::string, std::shared_ptr<Mesh>>> loaded;  // object name, mesh
  for (const std::string& name : meshes) {
    try {
      loaded.emplace_back(name.substr(name.rfind('/') + 1), Assets::load<Mesh>(name));
    } catch (const std::exception& e) {
      log::warn("Scatter on '", gameObject().name(), "': ", e.what());
    }
  }
  if (loaded.empty()) return;
  const int wanted = int(std::lround(float(count) * std::max(density, 0.f)));
  Runtime& rt = context().runtime();
  Draw draw{std::uint64_t(seed) * 0x9E3779B97F4A7C15ull + 1};
  const float minUp = std::cos(glm::radians(maxSlope));
  const int res = field->resolution;
  int placed = 0;
  for (int tries = 0; placed < wanted && tries < wanted * 20; ++tries) {
    const float x = draw.next() * field->size.x, z = draw.next() * field->size.y;
    const float yaw = draw.next() * 360.f, size = glm::mix(minScale, maxScale, draw.next());
    const int ix = std::clamp(int(std::lround(x / field->size.x * float(res - 1))), 0, res - 1);
    const int iz = std::clamp(int(std::lround(z / field->size.y * float(res - 1))), 0, res - 1);
    const std::size_t i = std::size_t(iz) * std::size_t(res) + std::size_t(ix);
    if ((i < field->worn.size() && field->worn[i] > 0.f) || field->normalAt(x, z).y < minUp) continue;
    const auto inClearing = [&](vec3 c) { return glm::distance(vec2(x, z), vec2(c.x, c.y)) < c.z; };
    if (std::any_of(clearings.begin(), clearings.end(), inClearing)) continue;
    const auto& [name, mesh] = loaded[std::size_t(placed) % loaded.size()];
    SceneObject& o = rt.createObject(name, &gameObject());
    o.setPosition(ground->transformPoint(vec3(x, field->heightAt(x, z), z)));
    o.setEulerAngles(vec3(0.f, yaw, 0.f));
    o.setLocalScale(vec3(size));
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.castShadows = castShadows;
    const float radius = glm::length(mesh->boundsMax() - mesh->boundsMin()) * 0.5f * size;
    if (radius < kSmallRadius) r.drawDistance = kSmallDrawDistance;
    if (colliderRadius > 0.f) {
      auto& c = o.addComponent<CylinderCollider>();
      c.radius = colliderRadius;
      c.height = colliderHeight;
      c.center = vec3(0.f, colliderHeight * 0.5f, 0.f);
    }
    ++placed;
  }
}

void Scatter::reflect(TypeBuilder<Scatter>& t) {
  SR_FIELD(t, terrain); SR_FIELD(t, meshes); SR_FIELD(t, count);
  SR_FIELD(t, seed); SR_FIELD(t, minScale); SR_FIELD(t, maxScale);
  SR_FIELD(t, maxSlope); SR_FIELD(t, colliderRadius);
  SR_FIELD(t, colliderHeight); SR_FIELD(t, castShadows);
  SR_FIELD(t, clearings);
}

}  // namespace engine
