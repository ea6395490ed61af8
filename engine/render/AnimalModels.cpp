/*
 * Builds the zebra and the antelope from boxes and cylinders and files the parts as shared meshes
 * in Assets. One Look per kind feeds the four builders, so both animals come from the same code
 * and differ in measures, colours and a few switches. The names are spelled out twice, in
 * animalModelNames() and in registerAnimalModels(), and a new kind or part has to go into both.
 */
#include "engine/render/AnimalModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"

namespace engine {
namespace {

glm::mat4 move(vec3 by) { return glm::translate(glm::mat4(1.f), by); }
glm::mat4 turn(vec3 eulerDegrees) { return glm::mat4_cast(eulerToQuat(eulerDegrees)); }

// The measures and colours of one kind; the parts are made from them.
struct Look {
  vec4 coat, marking, belly, hoof;
  vec3 torso;         // width, height, length
  float torsoHeight;  // of its middle above the ground
  float legLength, legRadius;
  float neckLength, neckLean;  // degrees forward from upright
  // Also the switch for the mane and the bands on neck and legs; at 0 the torso gets flank lines
  // instead.
  int stripes;                 // dark bands across the body (zebra) or 0
  bool horns;
};

// The legs must reach into the body: its underside is at 1.15 - 0.62 / 2 = 0.84 m, and a leg of
// 0.9 m standing on the ground ends 0.06 m inside it.
const Look kZebra{.coat = {0.93f, 0.92f, 0.88f, 1.f},
                  .marking = {0.07f, 0.07f, 0.07f, 1.f},
                  .belly = {0.95f, 0.94f, 0.9f, 1.f},
                  .hoof = {0.15f, 0.13f, 0.12f, 1.f},
                  .torso = {0.6f, 0.62f, 1.6f},
                  .torsoHeight = 1.15f,
                  .legLength = 0.9f,
                  .legRadius = 0.075f,
                  .neckLength = 0.8f,
                  .neckLean = 32.f,
                  .stripes = 7,
                  .horns = false};
const Look kAntelope{.coat = {0.74f, 0.5f, 0.27f, 1.f},
                     .marking = {0.25f, 0.17f, 0.1f, 1.f},
                     .belly = {0.95f, 0.92f, 0.85f, 1.f},
                     .hoof = {0.12f, 0.1f, 0.08f, 1.f},
                     .torso = {0.44f, 0.5f, 1.3f},
                     .torsoHeight = 1.2f,
                     .legLength = 1.f,
                     .legRadius = 0.05f,
                     .neckLength = 0.7f,
                     .neckLean = 22.f,
                     .stripes = 0,
                     .horns = true};

std::shared_ptr<Mesh> torso(const Look& k) {
  auto m = std::make_shared<Mesh>();
  // The torso's origin is on the ground below its middle, unlike the other parts, whose origin is
  // their pivot.
  const vec3 mid{0.f, k.torsoHeight, 0.f};
  m->append(*Mesh::box(k.torso), move(mid), k.coat);
  // Bevelled chest and rump, and the pale belly beneath.
  m->append(*Mesh::box(k.torso * vec3(0.84f, 0.8f, 1.1f)), move(mid + vec3(0.f, 0.02f, 0.f)), k.coat);
  // Centred on the torso's underside, so half of its 0.06 m shows below.
  m->append(*Mesh::box(vec3(k.torso.x * 0.9f, 0.06f, k.torso.z * 0.8f)), move(mid - vec3(0.f, k.torso.y * 0.5f, 0.f)),
            k.belly);
  for (int i = 0; i < k.stripes; ++i) {
    // Spreads the bands evenly about the middle. With 7 bands, i = 0 gives -0.43, i = 3 gives 0
    // and i = 6 gives 0.43, which the zebra's length turns into about -0.65, 0 and 0.65 m. Each
    // band is 0.02 m wider than the torso, so it stands out from both flanks instead of flickering
    // in the same plane, and neighbours tilt opposite ways.
    const float z = (float(i) + 0.5f) / float(k.stripes) - 0.5f;
    m->append(*Mesh::box(vec3(k.torso.x + 0.02f, k.torso.y * 0.92f, 0.07f)),
              move(mid + vec3(0.f, 0.02f, z * k.torso.z * 0.95f)) * turn({float(i % 2 ? 8 : -8), 0.f, 0.f}), k.marking);
  }
  if (!k.stripes)  // the runner's dark flank line
    for (float x : {-1.f, 1.f})
      m->append(*Mesh::box(vec3(0.02f, 0.08f, k.torso.z * 0.85f)), move(mid + vec3(x * k.torso.x * 0.5f, -0.08f, 0.f)),
                k.marking);
  return m;
}

std::shared_ptr<Mesh> leg(const Look& k) {
  auto m = std::make_shared<Mesh>();
  // The thicker upper leg, from the hip down to a little under half the length.
  m->append(*Mesh::cylinder(k.legRadius * 1.4f, k.legLength * 0.45f, 6), move({0.f, -k.legLength * 0.22f, 0.f}),
            k.coat);
  m->append(*Mesh::cylinder(k.legRadius, k.legLength, 6), move({0.f, -k.legLength * 0.5f, 0.f}), k.coat);
  if (k.stripes)
    for (float at : {0.35f, 0.55f, 0.75f})
      m->append(*Mesh::cylinder(k.legRadius * 1.08f, 0.05f, 6), move({0.f, -k.legLength * at, 0.f}), k.marking);
  // Half the hoof's height is added back, so its sole ends exactly at legLength below the hip.
  m->append(*Mesh::cylinder(k.legRadius * 1.2f, 0.08f, 6), move({0.f, -k.legLength + 0.04f, 0.f}), k.hoof);
  return m;
}

std::shared_ptr<Mesh> neck(const Look& k) {
  auto m = std::make_shared<Mesh>();
  // Stands leftmost in each product below: a piece is first moved up the upright neck, then tilted
  // with it about the base.
  const glm::mat4 lean = turn({k.neckLean, 0.f, 0.f});
  const float w = k.torso.x * 0.4f;
  m->append(*Mesh::box(vec3(w, k.neckLength, w * 1.5f)), lean * move({0.f, k.neckLength * 0.5f, 0.f}), k.coat);
  if (k.stripes) {
    // Sits on the neck's back face, half sunk in it, and runs a little past the top.
    m->append(*Mesh::box(vec3(0.05f, k.neckLength, 0.12f)), lean * move({0.f, k.neckLength * 0.55f, -w * 0.75f}),
              k.marking);  // mane
    for (float at : {0.3f, 0.6f})
      m->append(*Mesh::box(vec3(w + 0.02f, 0.06f, w * 1.5f + 0.02f)), lean * move({0.f, k.neckLength * at, 0.f}),
                k.marking);
  }
  // The head at the top of the neck, its muzzle down and forward.
  const glm::mat4 head = lean * move({0.f, k.neckLength, 0.05f}) * turn({35.f - k.neckLean, 0.f, 0.f});
  // The head's own turn is 35 degrees less the neck's lean, so the two add up to 35 for either
  // kind: 32 + 3 for the zebra, 22 + 13 for the antelope. Changing neckLean moves the head but
  // does not tip it.
  m->append(*Mesh::box(vec3(w * 1.1f, w * 1.2f, 0.5f)), head * move({0.f, 0.f, 0.2f}), k.coat);
  m->append(*Mesh::box(vec3(w * 0.9f, w, 0.14f)), head * move({0.f, -0.01f, 0.47f}), k.marking);  // muzzle
  for (float x : {-1.f, 1.f}) {
    m->append(*Mesh::box(vec3(0.05f, 0.16f, 0.06f)),
              head * move({x * w * 0.4f, w * 0.7f, 0.f}) * turn({-20.f, 0.f, x * 20.f}), k.coat);
    // The horn's last move is half its 0.38 m length, which puts its root at the pivot; without it
    // the horn would turn about its middle and sink into the skull.
    if (k.horns)
      m->append(*Mesh::cylinder(0.018f, 0.38f, 5),
                head * move({x * w * 0.25f, w * 0.75f, 0.04f}) * turn({-62.f, 0.f, x * 14.f}) * move({0.f, 0.19f, 0.f}),
                vec4(0.2f, 0.18f, 0.15f, 1.f));
  }
  return m;
}

std::shared_ptr<Mesh> tail(const Look& k) {
  auto m = std::make_shared<Mesh>();
  // Swings the lower end back, away from the hind legs.
  const glm::mat4 hang = turn({20.f, 0.f, 0.f});
  m->append(*Mesh::box(vec3(0.05f, k.torso.y * 0.8f, 0.05f)), hang * move({0.f, -k.torso.y * 0.4f, 0.f}), k.coat);
  // The tuft, centred on the tail's tip.
  m->append(*Mesh::box(vec3(0.08f, 0.15f, 0.08f)), hang * move({0.f, -k.torso.y * 0.8f, 0.f}), k.marking);
  return m;
}

}  // namespace

const std::vector<std::string>& animalModelNames() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const char* kind : {"zebra", "antelope"})
      for (const char* part : {"_torso", "_leg", "_neck", "_tail"}) out.push_back(std::string("models/") + kind + part);
    return out;
  }();
  return names;
}

void registerAnimalModels() {
  for (const auto& [kind, look] : {std::pair{"zebra", &kZebra}, std::pair{"antelope", &kAntelope}}) {
    const std::string base = std::string("models/") + kind;
    Assets::put<Mesh>(base + "_torso", torso(*look));
    Assets::put<Mesh>(base + "_leg", leg(*look));
    Assets::put<Mesh>(base + "_neck", neck(*look));
    Assets::put<Mesh>(base + "_tail", tail(*look));
  }
}

}  // namespace engine
