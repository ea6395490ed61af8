/*
 * Builds seven meshes in code and stores them with Assets under fixed names. The vehicles, wheels,
 * guard post and barrier arm are assembled by appending boxes and cylinders to one mesh, each part
 * placed by at() and given a flat colour. The checkpoint is written vertex by vertex through
 * tube() and ring(), since its alpha varies with height. Vehicles face +Z. registerRouteModels()
 * does the building while routeModelNames() holds a separate list, so a new model must go into
 * both.
 */
#include "engine/render/RouteModels.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <tuple>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "engine/render/ModelParts.h"
#include "engine/core/Mesh.h"

namespace engine {
namespace {

using parts::at;

const vec4 kOlive{0.33f, 0.38f, 0.22f, 1.f}, kDarkOlive{0.24f, 0.28f, 0.16f, 1.f}, kTyre{0.1f, 0.1f, 0.1f, 1.f},
    kSteel{0.45f, 0.46f, 0.47f, 1.f}, kGlass{0.18f, 0.25f, 0.3f, 1.f}, kCanvas{0.45f, 0.44f, 0.3f, 1.f},
    kWhite{0.95f, 0.95f, 0.95f, 1.f}, kRed{0.8f, 0.12f, 0.1f, 1.f}, kConcrete{0.62f, 0.6f, 0.56f, 1.f};

// A band of a tube round Y from y0 to y1, its alpha running from a0 at the foot to a1 at the top.
void tube(Mesh& m, float radius, float y0, float y1, float a0, float a1, int segments = 28) {
  for (int i = 0; i < segments; ++i) {
    const float t0 = glm::two_pi<float>() * float(i) / float(segments), t1 = glm::two_pi<float>() * float(i + 1) / float(segments);
    const vec3 d0{std::sin(t0), 0, std::cos(t0)}, d1{std::sin(t1), 0, std::cos(t1)};
    // Taken before the four vertices go in, so a band can join a mesh that already holds others:
    // the second tube of checkpoint() starts at 28 * 4 = 112.
    const auto base = std::uint32_t(m.positions.size());
    for (const auto& [d, y, a] : {std::tuple{d0, y0, a0}, std::tuple{d0, y1, a1}, std::tuple{d1, y1, a1}, std::tuple{d1, y0, a0}}) {
      m.positions.push_back(d * radius + vec3(0, y, 0));
      m.normals.push_back(d);
      m.uvs.emplace_back(0.f);
      m.colors.emplace_back(1.f, 1.f, 1.f, a);
    }
    // Wound so that (b - a) x (c - a) points outwards like the normal; the reverse order would
    // show only the inside wherever back faces are culled.
    for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + k);
  }
}

// A flat ring on the ground between two radii.
void ring(Mesh& m, float inner, float outer, float y, int segments = 28) {
  for (int i = 0; i < segments; ++i) {
    const float t0 = glm::two_pi<float>() * float(i) / float(segments), t1 = glm::two_pi<float>() * float(i + 1) / float(segments);
    const vec3 d0{std::sin(t0), 0, std::cos(t0)}, d1{std::sin(t1), 0, std::cos(t1)};
    const auto base = std::uint32_t(m.positions.size());
    for (vec3 p : {d0 * inner, d0 * outer, d1 * outer, d1 * inner}) {
      m.positions.push_back(p + vec3(0, y, 0));
      m.normals.push_back(kUp);
      m.uvs.emplace_back(0.f);
      m.colors.emplace_back(1.f);
    }
    // The corners run inner, outer, outer, inner, so this order, not the tube's, is the one that
    // faces up.
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
  }
}

// Seen from far away: a beam of light fading upwards, a bright foot and a ring on the ground.
std::shared_ptr<Mesh> checkpoint() {
  auto m = std::make_shared<Mesh>();
  tube(*m, 3.2f, 0.f, 18.f, 0.55f, 0.f);
  tube(*m, 3.2f, 0.f, 1.2f, 1.f, 0.6f);
  // At 3.25 this band stands 0.05 outside the beam's wall, so the two surfaces do not coincide.
  tube(*m, 3.25f, 2.6f, 3.0f, 0.9f, 0.9f);
  ring(*m, 3.2f, 4.0f, 0.08f);
  return m;
}

std::shared_ptr<Mesh> wheel(float radius, float width) {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::cylinder(radius, width, 14), at({0, 0, 0}, vec3(1.f), {0, 0, 90}), kTyre);
  m->append(*Mesh::cylinder(radius * 0.55f, width + 0.02f, 10), at({0, 0, 0}, vec3(1.f), {0, 0, 90}), kSteel);
  // Tread blocks, so the turning shows.
  for (int i = 0; i < 6; ++i)
    m->append(*Mesh::box(vec3(width + 0.02f, radius * 0.18f, radius * 0.3f)),
              glm::rotate(glm::mat4(1.f), glm::two_pi<float>() * float(i) / 6.f, kRight) * at({0, radius * 0.95f, 0}),
              vec4(0.2f, 0.2f, 0.2f, 1.f));
  return m;
}

std::shared_ptr<Mesh> jeep() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(vec3(1.5f, 0.3f, 3.9f)), at({0, 0.55f, 0}), kDarkOlive);
  m->append(*Mesh::box(vec3(1.7f, 0.55f, 3.8f)), at({0, 0.95f, 0}), kOlive);                  // tub
  m->append(*Mesh::box(vec3(1.6f, 0.3f, 1.3f)), at({0, 1.35f, 1.2f}), kOlive);                 // bonnet
  m->append(*Mesh::box(vec3(1.2f, 0.4f, 0.05f)), at({0, 1.3f, 1.88f}), kTyre);                 // grille
  for (float x : {-0.5f, 0.5f}) m->append(*Mesh::cylinder(0.12f, 0.06f, 10), at({x, 1.3f, 1.92f}, vec3(1.f), {90, 0, 0}), vec4(1.f, 0.95f, 0.75f, 1.f));
  m->append(*Mesh::box(vec3(1.6f, 0.6f, 0.05f)), at({0, 1.75f, 0.5f}, vec3(1.f), {-15, 0, 0}), kGlass);  // windscreen
  for (float z : {-0.2f, -1.0f}) m->append(*Mesh::box(vec3(1.3f, 0.5f, 0.5f)), at({0, 1.35f, z}), vec4(0.2f, 0.18f, 0.12f, 1.f));  // seats
  // The bar's centre is at 2.0, where its posts end: they are 0.8 high round 1.6, so they run from
  // 1.2, slightly sunk in the tub (top 1.225), up to 2.0.
  m->append(*Mesh::box(vec3(1.7f, 0.08f, 0.08f)), at({0, 2.0f, -0.7f}), kSteel);              // roll bar
  for (float x : {-0.82f, 0.82f}) m->append(*Mesh::box(vec3(0.08f, 0.8f, 0.08f)), at({x, 1.6f, -0.7f}), kSteel);
  m->append(*Mesh::cylinder(0.4f, 0.25f, 12), at({0, 1.1f, -2.02f}, vec3(1.f), {90, 0, 0}), kTyre);  // spare wheel
  m->append(*Mesh::box(vec3(0.5f, 0.5f, 0.02f)), at({0, 1.0f, 1.91f - 3.85f}), kDarkOlive);
  m->append(*Mesh::box(vec3(0.4f, 0.4f, 0.02f)), at({0.55f, 1.0f, 0.0f}, vec3(1.f), {0, 90, 0}), kWhite);  // star patch
  return m;
}

// Parts meet or overlap by small margins, so a change to one size may need its neighbours moved.
// The bed's top and the canvas's foot are both at 1.35; the hoops, 2.5 wide over a canvas of 2.45,
// stand out 0.025 on each side.
std::shared_ptr<Mesh> canvasTruck() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(vec3(1.9f, 0.35f, 6.4f)), at({0, 0.85f, 0}), kDarkOlive);               // chassis
  m->append(*Mesh::box(vec3(2.3f, 1.4f, 1.8f)), at({0, 1.85f, 2.2f}), kOlive);                 // cab
  m->append(*Mesh::box(vec3(2.0f, 0.6f, 0.05f)), at({0, 2.15f, 3.11f}), kGlass);
  m->append(*Mesh::box(vec3(2.35f, 0.25f, 0.2f)), at({0, 1.0f, 3.2f}), kSteel);                // bumper
  for (float x : {-0.8f, 0.8f}) m->append(*Mesh::box(vec3(0.3f, 0.2f, 0.05f)), at({x, 1.45f, 3.13f}), vec4(1.f, 0.95f, 0.75f, 1.f));
  m->append(*Mesh::box(vec3(2.4f, 0.2f, 4.3f)), at({0, 1.25f, -0.9f}), kDarkOlive);            // bed
  m->append(*Mesh::box(vec3(2.45f, 1.7f, 4.2f)), at({0, 2.2f, -0.9f}), kCanvas);               // canvas tilt
  for (float z : {-2.5f, -0.9f, 0.7f}) m->append(*Mesh::box(vec3(2.5f, 0.08f, 0.1f)), at({0, 3.05f, z}), kDarkOlive);  // hoops
  m->append(*Mesh::box(vec3(0.5f, 0.5f, 0.02f)), at({1.24f, 2.2f, -0.9f}, vec3(1.f), {0, 90, 0}), kWhite);
  return m;
}

// Stacked without gaps: slab from 0 to 0.2, walls to 2.5, roof to 2.7. Panes and white bands stand
// slightly proud of the faces behind them, which would otherwise hide them.
std::shared_ptr<Mesh> guardPost() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(vec3(2.4f, 0.2f, 2.4f)), at({0, 0.1f, 0}), kConcrete);
  m->append(*Mesh::box(vec3(2.f, 2.3f, 2.f)), at({0, 1.35f, 0}), vec4(0.68f, 0.64f, 0.55f, 1.f));
  m->append(*Mesh::box(vec3(2.5f, 0.2f, 2.5f)), at({0, 2.6f, 0}), kDarkOlive);
  for (float z : {-1.01f, 1.01f}) m->append(*Mesh::box(vec3(1.4f, 0.8f, 0.04f)), at({0, 1.7f, z}), kGlass);
  m->append(*Mesh::box(vec3(0.04f, 0.8f, 1.4f)), at({-1.01f, 1.7f, 0}), kGlass);
  m->append(*Mesh::box(vec3(0.4f, 1.1f, 0.4f)), at({1.5f, 0.55f, 0}), kRed);  // the arm's pillar
  for (float y : {0.3f, 0.7f}) m->append(*Mesh::box(vec3(0.42f, 0.15f, 0.42f)), at({1.5f, y, 0}), kWhite);
  return m;
}

// The origin is the arm's hinge end, so a turn about it lifts the tip. Seven one-metre pieces
// cover x from 0 to 7, red at both ends, and the rest hangs 0.9 below the axis.
std::shared_ptr<Mesh> barrierArm() {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < 7; ++i)
    m->append(*Mesh::box(vec3(1.f, 0.16f, 0.16f)), at({0.5f + float(i), 0, 0}), i % 2 ? kWhite : kRed);
  m->append(*Mesh::box(vec3(0.1f, 0.9f, 0.1f)), at({6.8f, -0.45f, 0}), kSteel);  // the rest at its tip
  return m;
}

}  // namespace

const std::vector<std::string>& routeModelNames() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<std::string> names{"models/checkpoint", "models/jeep",       "models/canvas_truck",
                                              "models/jeep_wheel", "models/truck_wheel", "models/guard_post",
                                              "models/camp_barrier_arm"};
  return names;
}

void registerRouteModels() {
  Assets::put<Mesh>("models/checkpoint", checkpoint());
  Assets::put<Mesh>("models/jeep", jeep());
  Assets::put<Mesh>("models/canvas_truck", canvasTruck());
  Assets::put<Mesh>("models/jeep_wheel", wheel(0.42f, 0.3f));
  Assets::put<Mesh>("models/truck_wheel", wheel(0.55f, 0.4f));
  Assets::put<Mesh>("models/guard_post", guardPost());
  Assets::put<Mesh>("models/camp_barrier_arm", barrierArm());
}

}  // namespace engine
