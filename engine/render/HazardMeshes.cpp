#include "engine/render/HazardMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "engine/render/ModelParts.h"
#include "engine/core/Mesh.h"

namespace engine {
namespace {

using parts::at;

const vec4 kMineGreen{0.42f, 0.47f, 0.28f, 1.f}, kEarth{0.3f, 0.22f, 0.14f, 1.f}, kSteel{0.45f, 0.46f, 0.47f, 1.f},
    kDarkSteel{0.22f, 0.23f, 0.24f, 1.f}, kRed{0.82f, 0.1f, 0.08f, 1.f}, kWhite{0.95f, 0.95f, 0.93f, 1.f},
    kOlive{0.33f, 0.38f, 0.22f, 1.f}, kTyre{0.12f, 0.12f, 0.12f, 1.f}, kWood{0.5f, 0.36f, 0.2f, 1.f},
    kAmber{1.f, 0.6f, 0.05f, 1.f}, kYellow{0.95f, 0.78f, 0.1f, 1.f};

// A plate mine sunk to half its height in a mound of dug earth: the mound and the steel rim catch
// the eye of a driver who looks.
std::shared_ptr<Mesh> mine() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::sphere(1.f, 4, 12), at({0, 0.f, 0}, vec3(0.75f, 0.05f, 0.75f)), kEarth);
  m->append(*Mesh::cylinder(0.32f, 0.12f, 14), at({0, 0.06f, 0}), kMineGreen);
  m->append(*Mesh::cylinder(0.34f, 0.03f, 14), at({0, 0.11f, 0}), kSteel);
  m->append(*Mesh::cylinder(0.12f, 0.05f, 10), at({0, 0.14f, 0}), kDarkSteel);  // the pressure plate
  for (float a : {0.f, 120.f, 240.f})
    m->append(*Mesh::box(vec3(0.04f, 0.08f, 0.04f)), at(vec3(0.06f * glm::cos(glm::radians(a)), 0.19f, 0.06f * glm::sin(glm::radians(a)))),
              kSteel);
  return m;
}

std::shared_ptr<Mesh> mineSign() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(vec3(0.1f, 1.5f, 0.1f)), at({0, 0.75f, 0}), kWood);
  m->append(*Mesh::box(vec3(0.62f, 0.62f, 0.04f)), at({0, 1.45f, 0.07f}, vec3(1.f), {0, 0, 45}), kRed);
  m->append(*Mesh::box(vec3(0.44f, 0.44f, 0.05f)), at({0, 1.45f, 0.07f}, vec3(1.f), {0, 0, 45}), kWhite);
  m->append(*Mesh::sphere(0.2f, 4, 8), at({0, 1.45f, 0.1f}, vec3(1.f, 1.f, 0.3f)), kRed);  // the mine on the sign
  return m;
}

// A two-axle trailer with a launch rail on a turntable, the rail level along +Z.
std::shared_ptr<Mesh> launcher() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(vec3(2.2f, 0.35f, 4.2f)), at({0, 0.75f, 0}), kOlive);
  for (float x : {-1.f, 1.f})
    for (float z : {-1.3f, 1.3f}) m->append(*Mesh::cylinder(0.42f, 0.3f, 12), at({x, 0.42f, z}, vec3(1.f), {0, 0, 90}), kTyre);
  m->append(*Mesh::box(vec3(0.25f, 0.25f, 1.5f)), at({0, 0.7f, 2.6f}), kDarkSteel);  // draw bar
  m->append(*Mesh::cylinder(0.6f, 0.25f, 12), at({0, 1.05f, -0.4f}), kDarkSteel);    // turntable
  m->append(*Mesh::box(vec3(0.5f, 0.7f, 0.6f)), at({0, 1.45f, -0.4f}), kOlive);
  m->append(*Mesh::box(vec3(0.7f, 0.12f, 3.6f)), at({0, 1.7f, 0.2f}), kDarkSteel);  // the rail
  for (float x : {-0.33f, 0.33f}) m->append(*Mesh::box(vec3(0.06f, 0.25f, 3.6f)), at({x, 1.85f, 0.2f}), kOlive);
  m->append(*Mesh::box(vec3(0.5f, 0.5f, 0.5f)), at({0.75f, 1.2f, -1.6f}), kOlive);  // control box
  m->append(*Mesh::box(vec3(0.3f, 0.1f, 0.02f)), at({0.75f, 1.3f, -1.34f}), kYellow);
  return m;
}

// A missile with its nose along +Z, 2.6 m long.
std::shared_ptr<Mesh> missile() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::cylinder(0.16f, 2.f, 12), at({0, 0, 0}, vec3(1.f), {90, 0, 0}), kWhite);
  m->append(*Mesh::cylinder(0.165f, 0.25f, 12), at({0, 0, 0.6f}, vec3(1.f), {90, 0, 0}), kOlive);
  m->append(*Mesh::sphere(0.32f, 6, 12), at({0, 0, 1.f}, vec3(1.f, 1.f, 2.2f)), kRed);  // the nose
  for (float roll : {0.f, 90.f})
    m->append(*Mesh::box(vec3(0.75f, 0.04f, 0.45f)), at({0, 0, -0.8f}, vec3(1.f), {0, 0, roll}), kOlive);
  m->append(*Mesh::cylinder(0.12f, 0.15f, 10), at({0, 0, -1.05f}, vec3(1.f), {90, 0, 0}), kDarkSteel);
  return m;
}

// The gate's post: a striped pillar with the arm's pivot at (0, 1, 0) and a counterweight box.
std::shared_ptr<Mesh> barrierPost() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(vec3(0.7f, 0.15f, 0.7f)), at({0, 0.075f, 0}), kDarkSteel);
  for (int i = 0; i < 4; ++i)
    m->append(*Mesh::box(vec3(0.35f, 0.25f, 0.35f)), at({0, 0.275f + 0.25f * float(i), 0}), i % 2 ? kWhite : kRed);
  m->append(*Mesh::box(vec3(0.45f, 0.35f, 0.5f)), at({0, 1.1f, 0}), kDarkSteel);  // the pivot housing
  return m;
}

// The arm, hinged at its origin: 7 m of red and white along +X, a counterweight behind the hinge.
std::shared_ptr<Mesh> barrierArm() {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < 7; ++i)
    m->append(*Mesh::box(vec3(1.f, 0.16f, 0.12f)), at({0.5f + float(i), 0, 0}), i % 2 ? kWhite : kRed);
  m->append(*Mesh::box(vec3(0.6f, 0.3f, 0.3f)), at({-0.45f, 0, 0}), kDarkSteel);
  m->append(*Mesh::box(vec3(0.08f, 0.5f, 0.08f)), at({6.9f, -0.25f, 0}), kWhite);  // a drop leg at the tip
  return m;
}

// The gate's beacon: an amber lamp on the post that pulses while something has just left.
std::shared_ptr<Mesh> beacon() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::cylinder(0.12f, 0.05f, 10), at({0, 0.025f, 0}), kDarkSteel);
  m->append(*Mesh::sphere(0.22f, 5, 10), at({0, 0.13f, 0}, vec3(1.f, 1.1f, 1.f)), kAmber);
  return m;
}

}  // namespace

const std::vector<std::string>& hazardMeshNames() {
  static const std::vector<std::string> names{"models/mine",         "models/mine_sign",  "models/launcher",
                                              "models/missile",      "models/barrier_post", "models/barrier_arm",
                                              "models/beacon"};
  return names;
}

void registerHazardMeshes() {
  Assets::put<Mesh>("models/mine", mine());
  Assets::put<Mesh>("models/mine_sign", mineSign());
  Assets::put<Mesh>("models/launcher", launcher());
  Assets::put<Mesh>("models/missile", missile());
  Assets::put<Mesh>("models/barrier_post", barrierPost());
  Assets::put<Mesh>("models/barrier_arm", barrierArm());
  Assets::put<Mesh>("models/beacon", beacon());
}

}  // namespace engine
