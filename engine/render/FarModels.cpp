/*
 * Builds coarse versions of five scenery models and hangs each on its full model's farModel. Three
 * primitives supply the shapes: an open tube for trunks, a trimmed sphere for crowns, bushes and
 * rocks, and a baseless cone for the pine. The builders place and colour them, and
 * registerFarModels() runs the builders one by one.
 */
#include "engine/render/FarModels.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/render/ModelParts.h"

namespace engine {
namespace {

using parts::at;

// The open side of a cylinder, no caps: from afar nobody sees a trunk's top.
std::shared_ptr<Mesh> tube(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  // Centred on its origin, so a trunk standing on the ground is placed at half its height.
  const float y0 = -height / 2, y1 = height / 2;
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * float(i) / float(segments), a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
    const vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
    // Each side has four vertices of its own, and its indices count from here.
    const auto base = std::uint32_t(m->positions.size());
    for (vec3 p : {d0 * radius + vec3(0, y0, 0), d0 * radius + vec3(0, y1, 0), d1 * radius + vec3(0, y1, 0),
                   d1 * radius + vec3(0, y0, 0)}) {
      m->positions.push_back(p);
      // Points straight out from the axis rather than square to the flat side, so even three sides
      // shade as if round. The radius must be above 0, or there is no direction to normalize.
      m->normals.push_back(glm::normalize(vec3(p.x, 0, p.z)));
      m->uvs.emplace_back(0.f);
    }
    // Corners go lower, upper, upper, lower. Both triangles wind so that the cross product of
    // their edges points outward; another order would turn the side inside out.
    for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) m->indices.push_back(base + k);
  }
  return m;
}

// A coarse sphere of three rings (two would show as a diamond), without the zero-area triangles
// a sphere's poles leave: software GL sets each one up all the same.
std::shared_ptr<Mesh> blob(int segments) {
  auto m = Mesh::sphere(1.f, 3, segments);
  std::vector<std::uint32_t> kept;
  for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
    const vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]], c = m->positions[m->indices[i + 2]];
    // The cross product's length is twice the triangle's area. The limit is compared before the
    // builders scale the sphere, so a crown's size does not affect which triangles stay.
    if (glm::length(glm::cross(b - a, c - a)) > 1e-6f) kept.insert(kept.end(), {m->indices[i], m->indices[i + 1], m->indices[i + 2]});
  }
  // Only the indices are replaced; the vertices keep their places, so the kept indices still fit.
  m->indices = std::move(kept);
  return m;
}

// A cone's side, no base.
std::shared_ptr<Mesh> spire(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * float(i) / float(segments), a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
    // Square to the slope, which runs inward by the radius while it climbs the height. For radius
    // 1.7 and height 2.8 the normal leans out 0.85 and up 0.52.
    const auto side = [&](float a) { return glm::normalize(vec3(std::sin(a) * height, radius, std::cos(a) * height)); };
    const auto base = std::uint32_t(m->positions.size());
    // The tip is repeated for each side with the normal of that side's middle, since one shared
    // tip could not face every way.
    for (const auto& [p, n] : {std::pair{vec3(std::sin(a0) * radius, -height / 2, std::cos(a0) * radius), side(a0)},
                               std::pair{vec3(std::sin(a1) * radius, -height / 2, std::cos(a1) * radius), side(a1)},
                               std::pair{vec3(0, height / 2, 0), side((a0 + a1) / 2)}}) {
      m->positions.push_back(p);
      m->normals.push_back(n);
      m->uvs.emplace_back(0.f);
    }
    for (std::uint32_t k = 0; k < 3; ++k) m->indices.push_back(base + k);
  }
  return m;
}

// Each stands where its model stands, in its colours, in the model's bounds.
std::shared_ptr<Mesh> farTree() {
  // The trunk is 2 m tall and centred at 1 m, so its foot is on the ground.
  auto m = std::make_shared<Mesh>();
  m->append(*tube(0.18f, 2.f, 3), at({0, 1.f, 0}), vec4(0.38f, 0.27f, 0.17f, 1.f));
  m->append(*blob(5), at({0, 2.9f, 0}, vec3(1.5f, 2.f, 1.5f)), vec4(0.22f, 0.42f, 0.18f, 1.f));
  m->append(*blob(4), at({0.3f, 4.f, 0.1f}, vec3(1.f, 1.3f, 1.f)), vec4(0.26f, 0.48f, 0.2f, 1.f));
  return m;
}

std::shared_ptr<Mesh> farPine() {
  auto m = std::make_shared<Mesh>();
  // The upper cone takes this colour 15% brighter, with alpha left at 1.
  const vec4 needles{0.14f, 0.3f, 0.16f, 1.f};
  m->append(*tube(0.16f, 1.6f, 3), at({0, 0.8f, 0}), vec4(0.33f, 0.23f, 0.15f, 1.f));
  // Spans 1.2 to 4 m, and the cone above it 2.7 to 6.3 m. The overlap hides the trunk's open top
  // and the upper cone's missing base.
  m->append(*spire(1.7f, 2.8f, 5), at({0, 2.6f, 0}), needles);
  m->append(*spire(1.1f, 3.6f, 4), at({0, 4.5f, 0}), needles * vec4(1.15f, 1.15f, 1.15f, 1.f));
  return m;
}

std::shared_ptr<Mesh> farAcacia() {
  auto m = std::make_shared<Mesh>();
  const vec4 bark{0.42f, 0.32f, 0.22f, 1.f};
  m->append(*tube(0.14f, 2.6f, 3), at({0, 1.3f, 0}, vec3(1.f), {0, 0, 8}), bark);
  // Much wider than tall, for the flat umbrella crown.
  m->append(*blob(6), at({0.4f, 3.15f, 0.1f}, vec3(2.9f, 0.45f, 2.5f)), vec4(0.35f, 0.41f, 0.18f, 1.f));
  return m;
}

std::shared_ptr<Mesh> farBush() {
  auto m = std::make_shared<Mesh>();
  m->append(*blob(5), at({0.2f, 0.38f, 0.1f}, vec3(1.2f, 0.7f, 1.05f)), vec4(0.31f, 0.43f, 0.21f, 1.f));
  return m;
}

std::shared_ptr<Mesh> farRock() {
  auto m = std::make_shared<Mesh>();
  m->append(*blob(4), at({0, 0.3f, 0}, vec3(1.4f, 0.8f, 1.1f), {0, 20, 8}), vec4(0.5f, 0.49f, 0.46f, 1.f));
  return m;
}

}  // namespace

void registerFarModels() {
  const std::pair<const char*, std::shared_ptr<Mesh> (*)()> models[] = {
      {"models/tree", farTree}, {"models/pine", farPine}, {"models/acacia", farAcacia},
      {"models/bush", farBush}, {"models/rock", farRock}};
  for (const auto& [name, build] : models) {
    // Caught inside the loop, so a model that fails only goes without its far copy and the rest
    // are still done.
    try {
      Assets::load<Mesh>(name)->farModel = build();
    } catch (const std::exception& e) {
      log::warn("far model of ", name, ": ", e.what());
    }
  }
}

}  // namespace engine
