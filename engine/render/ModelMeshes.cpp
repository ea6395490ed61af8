/*
 * Builds each model as one mesh: a builder starts empty, appends primitives placed by at() and
 * coloured part by part, and returns the result for registerModelMeshes to put into Assets under
 * its name. Models have their origin at ground level, and primitives are centred on their own, so
 * an upright part that stands on the ground is lifted by half its height. Details stand a little
 * proud of the surface they sit on, because faces in the same plane would flicker.
 */
#include "engine/render/ModelMeshes.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Assets.h"
#include "engine/render/FarModels.h"
#include "engine/render/ModelParts.h"
#include "engine/render/HazardMeshes.h"
#include "engine/render/RouteModels.h"
#include "engine/render/AnimalModels.h"
#include "engine/render/TruckModels.h"

namespace engine {
namespace {

using parts::at;

const vec4 kOlive{0.33f, 0.38f, 0.22f, 1.f}, kDarkOlive{0.24f, 0.28f, 0.16f, 1.f}, kTyre{0.12f, 0.12f, 0.12f, 1.f},
    kSteel{0.45f, 0.46f, 0.47f, 1.f}, kGlass{0.18f, 0.25f, 0.3f, 1.f}, kCanvas{0.55f, 0.52f, 0.38f, 1.f},
    kWood{0.55f, 0.38f, 0.2f, 1.f}, kSand{0.72f, 0.64f, 0.45f, 1.f};

// A cone of `radius` and `height` standing on its base, centred on the origin like the primitives.
std::shared_ptr<Mesh> cone(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  const float y0 = -height / 2, y1 = height / 2;
  // The slope's normal leans up by the ratio of radius to height: for a radius of 1.7 and a height
  // of 2.8 that is about 31° above the horizontal.
  const auto side = [&](float a) { return glm::normalize(vec3(std::sin(a) * height, radius, std::cos(a) * height)); };
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * float(i) / float(segments);
    const float a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
    const vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
    // Each segment brings six vertices of its own, since the slope and the base need different
    // normals at the same rim points. Its indices therefore start at the count before they are
    // added.
    const auto base = std::uint32_t(m->positions.size());
    // The first three points are a slice of the slope, the last three a slice of the base. The
    // base runs from d1 to d0, the reverse of the slope, so that its triangle faces down.
    const vec3 points[] = {d0 * radius + vec3(0, y0, 0), d1 * radius + vec3(0, y0, 0), vec3(0, y1, 0),
                           vec3(0, y0, 0), d1 * radius + vec3(0, y0, 0), d0 * radius + vec3(0, y0, 0)};
    // The tip has no single direction, so each slice gives it the normal halfway between its two
    // edges.
    const vec3 normals[] = {side(a0), side(a1), side((a0 + a1) / 2), -kUp, -kUp, -kUp};
    for (int k = 0; k < 6; ++k) {
      m->positions.push_back(points[k]);
      m->normals.push_back(normals[k]);
      // The texture is projected straight down, in model units, so the slope and the base under it
      // share the same coordinates.
      m->uvs.push_back({points[k].x, points[k].z});
    }
    for (std::uint32_t k = 0; k < 6; ++k) m->indices.push_back(base + k);
  }
  return m;
}

std::shared_ptr<Mesh> barrel() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::cylinder(0.3f, 0.9f, 12), at({0, 0.45f, 0}), vec4(0.62f, 0.2f, 0.15f, 1.f));
  // The hoops' radius is 1 cm larger than the body's; at the same radius they would merge with its
  // surface.
  for (float y : {0.2f, 0.7f}) m->append(*Mesh::cylinder(0.31f, 0.05f, 12), at({0, y, 0}), kDarkOlive);
  return m;
}

std::shared_ptr<Mesh> crate() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(vec3(0.8f)), at({0, 0.4f, 0}), kWood);
  // The band is 0.82 wide around a 0.8 box, so it shows by 1 cm on each side.
  m->append(*Mesh::box(vec3(0.82f, 0.1f, 0.82f)), at({0, 0.4f, 0}), vec4(0.42f, 0.28f, 0.15f, 1.f));
  // Centred at 0.81 and 0.02 thick, the plate rests exactly on the crate's top at y = 0.8.
  m->append(*Mesh::box(vec3(0.3f, 0.02f, 0.3f)), at({0, 0.81f, 0}), vec4(0.85f, 0.85f, 0.85f, 1.f));
  return m;
}

std::shared_ptr<Mesh> sandbags() {
  auto m = std::make_shared<Mesh>();
  // The lower row has three bags at x = -0.6, 0 and 0.6, the upper one two at -0.3 and 0.3, over
  // the joints. Rows rise by 0.26 while a bag is 0.3 high, so they sink into each other and leave
  // no gap.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 3 - row; ++i)
      m->append(*Mesh::sphere(0.5f, 5, 8), at({(float(i) - 1.f + 0.5f * float(row)) * 0.6f, 0.15f + 0.26f * float(row), 0},
                                              vec3(0.62f, 0.3f, 0.42f)), kSand);
  return m;
}

std::shared_ptr<Mesh> tent() {
  auto m = std::make_shared<Mesh>();
  // The walls end at y = 1.2, the height of the roof box's centre. Turned by 45°, that box reaches
  // about 2.05 from its centre, which puts the ridge near y = 3.25 and the eaves just outside the
  // walls at x = ±2.
  m->append(*Mesh::box(vec3(4.f, 1.2f, 5.f)), at({0, 0.6f, 0}), kCanvas);
  // The ridge roof: a box turned 45° about the tent's length, half sunk into the walls.
  m->append(*Mesh::box(vec3(2.9f, 2.9f, 5.2f)), at({0, 1.2f, 0}, vec3(1.f), {0, 0, 45}), vec4(0.45f, 0.44f, 0.3f, 1.f));
  m->append(*Mesh::box(vec3(1.f, 1.1f, 0.05f)), at({0, 0.55f, 2.51f}), vec4(0.2f, 0.2f, 0.15f, 1.f));
  return m;
}

std::shared_ptr<Mesh> barracks() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(vec3(10.f, 3.f, 6.f)), at({0, 1.5f, 0}), vec4(0.68f, 0.64f, 0.55f, 1.f));
  // The roof slab spans y = 2.95 to 3.25, sunk 5 cm into the walls so no seam shows, and overhangs
  // them by 0.3 at the ends and 0.4 at the front and back.
  m->append(*Mesh::box(vec3(10.6f, 0.3f, 6.8f)), at({0, 3.1f, 0}), vec4(0.35f, 0.33f, 0.3f, 1.f));
  // The front wall's face is at z = 3; the door and windows reach 3.06, so they show without a
  // hole being cut.
  m->append(*Mesh::box(vec3(1.2f, 2.2f, 0.1f)), at({0, 1.1f, 3.01f}), vec4(0.3f, 0.22f, 0.15f, 1.f));
  for (float x : {-3.5f, -2.f, 2.f, 3.5f}) m->append(*Mesh::box(vec3(0.9f, 0.8f, 0.1f)), at({x, 1.8f, 3.01f}), kGlass);
  return m;
}

std::shared_ptr<Mesh> tree() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::cylinder(0.18f, 2.f, 6), at({0, 1.f, 0}), vec4(0.38f, 0.27f, 0.17f, 1.f));
  // The stretched sphere spans y = 0.9 to 4.9, so the trunk's top at y = 2 stays hidden inside it.
  m->append(*Mesh::sphere(1.f, 4, 7), at({0, 2.9f, 0}, vec3(1.5f, 2.f, 1.5f)), vec4(0.22f, 0.42f, 0.18f, 1.f));
  m->append(*Mesh::sphere(1.f, 4, 7), at({0.3f, 4.f, 0.1f}, vec3(1.f, 1.3f, 1.f)), vec4(0.26f, 0.48f, 0.2f, 1.f));
  return m;
}

std::shared_ptr<Mesh> pine() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::cylinder(0.16f, 1.6f, 6), at({0, 0.8f, 0}), vec4(0.33f, 0.23f, 0.15f, 1.f));
  // One base colour serves the three tiers, brightened by 1.1 and 1.2 towards the top; the last
  // factor stays 1 to leave alpha alone.
  const vec4 needles{0.14f, 0.3f, 0.16f, 1.f};
  // The tiers span y = 1.2 to 4, 2.7 to 5.1 and 4.1 to 6.1. Each tip ends inside or close under
  // the next tier, so moving one cone means checking its neighbours.
  m->append(*cone(1.7f, 2.8f, 8), at({0, 2.6f, 0}), needles);
  m->append(*cone(1.3f, 2.4f, 8), at({0, 3.9f, 0}), needles * vec4(1.1f, 1.1f, 1.1f, 1.f));
  m->append(*cone(0.85f, 2.f, 7), at({0, 5.1f, 0}), needles * vec4(1.2f, 1.2f, 1.2f, 1.f));
  return m;
}

// The flat-topped tree of the savanna.
std::shared_ptr<Mesh> acacia() {
  auto m = std::make_shared<Mesh>();
  const vec4 bark{0.42f, 0.32f, 0.22f, 1.f};
  // at() turns a part about its own centre before moving it, so a tilt also shifts both ends.
  // Trunk and branch lean opposite ways and meet a little above y = 2.
  m->append(*Mesh::cylinder(0.14f, 2.6f, 6), at({0, 1.3f, 0}, vec3(1.f), {0, 0, 8}), bark);
  m->append(*Mesh::cylinder(0.09f, 1.4f, 5), at({0.5f, 2.7f, 0}, vec3(1.f), {0, 0, -40}), bark);
  m->append(*Mesh::sphere(1.f, 3, 8), at({0.2f, 3.2f, 0}, vec3(2.8f, 0.45f, 2.4f)), vec4(0.36f, 0.42f, 0.18f, 1.f));
  m->append(*Mesh::sphere(1.f, 3, 7), at({1.2f, 3.0f, 0.4f}, vec3(1.4f, 0.35f, 1.3f)), vec4(0.32f, 0.39f, 0.16f, 1.f));
  return m;
}

std::shared_ptr<Mesh> bush() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::sphere(1.f, 3, 7), at({0, 0.4f, 0}, vec3(1.f, 0.7f, 0.9f)), vec4(0.3f, 0.42f, 0.2f, 1.f));
  m->append(*Mesh::sphere(1.f, 3, 6), at({0.6f, 0.3f, 0.3f}, vec3(0.7f, 0.5f, 0.6f)), vec4(0.34f, 0.46f, 0.22f, 1.f));
  return m;
}

// A 4 m length of post-and-rail fence along X, its posts at both ends.
std::shared_ptr<Mesh> fence() {
  auto m = std::make_shared<Mesh>();
  // Posts centred on both ends mean that pieces set 4 m apart in a line share a post position and
  // their rails meet.
  for (float x : {-2.f, 2.f}) m->append(*Mesh::box(vec3(0.14f, 1.3f, 0.14f)), at({x, 0.65f, 0}), kWood);
  for (float y : {0.5f, 1.05f}) m->append(*Mesh::box(vec3(4.f, 0.1f, 0.06f)), at({0, y, 0}), kWood * vec4(0.85f, 0.85f, 0.85f, 1.f));
  return m;
}

std::shared_ptr<Mesh> watchtower() {
  auto m = std::make_shared<Mesh>();
  const vec4 timber = kWood * vec4(0.8f, 0.8f, 0.8f, 1.f);
  // Each corner has a leg up to the platform at y = 5 and a thinner post from 5.1 to 7.1, whose
  // top ends inside the roof slab.
  for (float x : {-1.3f, 1.3f})
    for (float z : {-1.3f, 1.3f}) {
      m->append(*Mesh::box(vec3(0.22f, 5.f, 0.22f)), at({x, 2.5f, z}), timber);
      m->append(*Mesh::box(vec3(0.12f, 2.f, 0.12f)), at({x, 6.1f, z}), timber);
    }
  m->append(*Mesh::box(vec3(3.2f, 0.2f, 3.2f)), at({0, 5.1f, 0}), kWood);
  // s is the side's sign, so one pass makes a pair of opposite walls. They stand on the platform's
  // top at y = 5.2 and end at 6.1, leaving an open gap below the roof.
  for (float s : {-1.f, 1.f}) {
    m->append(*Mesh::box(vec3(3.2f, 0.9f, 0.08f)), at({0, 5.65f, s * 1.58f}), kSand);  // sandbagged walls
    m->append(*Mesh::box(vec3(0.08f, 0.9f, 3.2f)), at({s * 1.58f, 5.65f, 0}), kSand);
  }
  m->append(*Mesh::box(vec3(3.6f, 0.15f, 3.6f)), at({0, 7.15f, 0}), kDarkOlive);
  m->append(*Mesh::box(vec3(0.12f, 3.4f, 0.12f)), at({0.f, 2.6f, 1.45f}, vec3(1.f), {0, 0, 0}), timber);  // the ladder's rail
  return m;
}

std::shared_ptr<Mesh> flag() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::cylinder(0.05f, 6.f, 6), at({0, 3.f, 0}), kSteel);
  // The cloth starts at x = 0.03, inside the pole's radius of 0.05, so the two join without a gap.
  m->append(*Mesh::box(vec3(1.5f, 0.95f, 0.03f)), at({0.78f, 5.45f, 0}), kOlive);
  // Slightly thicker than the cloth, the stripe shows on both of its faces.
  m->append(*Mesh::box(vec3(1.5f, 0.2f, 0.035f)), at({0.78f, 5.45f, 0}), vec4(0.95f, 0.92f, 0.85f, 1.f));
  return m;
}

std::shared_ptr<Mesh> rock() {
  auto m = std::make_shared<Mesh>();
  // The sphere is stretched first and turned after, so it keeps its shape while lying askew. Its
  // centre is at 0.3 with a half height of about 0.8, which buries the lower part and hides the
  // underside on uneven ground.
  m->append(*Mesh::sphere(1.f, 3, 6), at({0, 0.3f, 0}, vec3(1.4f, 0.8f, 1.1f), {0, 20, 8}), vec4(0.5f, 0.49f, 0.46f, 1.f));
  return m;
}

std::shared_ptr<Mesh> marker() {
  auto m = std::make_shared<Mesh>();
  // Four rings of 0.25 stack up to y = 1, with radii of 0.25, 0.21, 0.17 and 0.13. Even rings are
  // orange and odd ones white.
  for (int i = 0; i < 4; ++i)
    m->append(*Mesh::cylinder(0.25f - 0.04f * float(i), 0.25f, 10), at({0, 0.125f + 0.25f * float(i), 0}),
              i % 2 ? vec4(0.95f, 0.95f, 0.95f, 1.f) : vec4(0.95f, 0.45f, 0.1f, 1.f));
  return m;
}

std::shared_ptr<Mesh> animal() {
  auto m = std::make_shared<Mesh>();
  const vec4 coat{0.92f, 0.9f, 0.85f, 1.f}, stripe{0.1f, 0.1f, 0.1f, 1.f};
  m->append(*Mesh::box(vec3(0.7f, 0.7f, 1.6f)), at({0, 1.2f, 0}), coat);
  // The stripes are slabs through the whole body, 1 cm proud all round, so one box marks the back,
  // belly and both flanks.
  for (float z : {-0.55f, -0.2f, 0.15f, 0.5f}) m->append(*Mesh::box(vec3(0.72f, 0.72f, 0.1f)), at({0, 1.2f, z}), stripe);
  // The legs end at y = 0.9, 5 cm inside the body, whose underside is at 0.85.
  for (float x : {-0.25f, 0.25f})
    for (float z : {-0.65f, 0.65f}) m->append(*Mesh::cylinder(0.09f, 0.9f, 6), at({x, 0.45f, z}), coat);
  // The neck and the mane below share the same turn about X; change both together or the mane
  // leaves the neck.
  m->append(*Mesh::box(vec3(0.3f, 0.8f, 0.35f)), at({0, 1.7f, 0.85f}, vec3(1.f), {-35, 0, 0}), coat);
  m->append(*Mesh::box(vec3(0.3f, 0.32f, 0.6f)), at({0, 2.05f, 1.15f}), coat);
  m->append(*Mesh::box(vec3(0.06f, 0.4f, 0.6f)), at({0, 1.75f, 0.8f}, vec3(1.f), {-35, 0, 0}), stripe);  // mane
  return m;
}

std::shared_ptr<Mesh> gate() {
  auto m = std::make_shared<Mesh>();
  m->append(*Mesh::box(vec3(0.5f, 1.2f, 0.5f)), at({-4.f, 0.6f, 0}), kSteel);
  m->append(*Mesh::box(vec3(0.5f, 1.2f, 0.5f)), at({4.f, 0.6f, 0}), kSteel);
  // Eight 1 m pieces touch end to end from x = -3.75 to 4.25, from the inner face of one post to
  // the outer face of the other. Even pieces are red, odd ones white.
  for (int i = 0; i < 8; ++i)
    m->append(*Mesh::box(vec3(1.f, 0.15f, 0.1f)), at({-3.25f + float(i), 1.f, 0}),
              i % 2 ? vec4(0.95f, 0.95f, 0.95f, 1.f) : vec4(0.85f, 0.1f, 0.1f, 1.f));
  return m;
}

}  // namespace

// Builds a new truck on each call, with the cab towards +Z. Only the body panels and their darker
// shade follow the given colour; chassis, glass, tyres and metal keep theirs.
std::shared_ptr<Mesh> buildTruckMesh(vec4 body) {
  auto m = std::make_shared<Mesh>();
  const vec4 dark = body * vec4(0.72f, 0.72f, 0.72f, 1.f);
  m->append(*Mesh::box(vec3(1.9f, 0.35f, 6.6f)), at({0, 0.95f, -0.1f}), kDarkOlive);  // chassis
  // Cab with bonnet, windscreen, side windows, bumper, grille and lamps.
  m->append(*Mesh::box(vec3(2.3f, 1.5f, 1.7f)), at({0, 1.95f, 1.6f}), body);
  // The bonnet starts at z = 2.25, inside the cab that ends at 2.45, so the two read as one body.
  m->append(*Mesh::box(vec3(2.2f, 0.9f, 1.3f)), at({0, 1.55f, 2.9f}), body);
  m->append(*Mesh::box(vec3(2.0f, 0.7f, 0.05f)), at({0, 2.25f, 2.46f}, vec3(1.f), {-12, 0, 0}), kGlass);
  for (float x : {-1.16f, 1.16f}) m->append(*Mesh::box(vec3(0.05f, 0.6f, 1.1f)), at({x, 2.2f, 1.6f}), kGlass);
  m->append(*Mesh::box(vec3(2.4f, 0.3f, 0.25f)), at({0, 1.05f, 3.6f}), kSteel);
  // The grille and the lamps beside it reach just past the bonnet's front at z = 3.55; a longer
  // bonnet would swallow them.
  m->append(*Mesh::box(vec3(1.4f, 0.6f, 0.05f)), at({0, 1.55f, 3.56f}), kTyre);
  for (float x : {-0.85f, 0.85f}) m->append(*Mesh::box(vec3(0.3f, 0.22f, 0.06f)), at({x, 1.6f, 3.57f}), vec4(1.f, 0.95f, 0.75f, 1.f));
  m->append(*Mesh::box(vec3(2.35f, 0.12f, 1.76f)), at({0, 2.74f, 1.6f}), dark);  // cab roof
  // The bed: a floor with low sides and a tail board, open so the cargo shows.
  m->append(*Mesh::box(vec3(2.4f, 0.15f, 4.3f)), at({0, 1.35f, -1.35f}), dark);
  for (float x : {-1.15f, 1.15f}) m->append(*Mesh::box(vec3(0.1f, 0.5f, 4.3f)), at({x, 1.67f, -1.35f}), body);
  m->append(*Mesh::box(vec3(2.4f, 0.5f, 0.1f)), at({0, 1.67f, -3.45f}), body);
  m->append(*Mesh::box(vec3(2.4f, 1.f, 0.1f)), at({0, 1.9f, 0.75f}), dark);
  // One axle sits under the bonnet and two under the bed, with a wheel on each side.
  for (float x : {-1.f, 1.f})
    for (float z : {2.7f, -0.6f, -2.2f}) {
      // A cylinder stands along Y, so a quarter turn about Z lays it along the axle. The centre's
      // height equals the radius of 0.55, which puts the tyre on y = 0.
      m->append(*Mesh::cylinder(0.55f, 0.42f, 14), at({x, 0.55f, z}, vec3(1.f), {0, 0, 90}), kTyre);
      // The hub is 0.44 wide against the tyre's 0.42, so it shows by 1 cm on either side.
      m->append(*Mesh::cylinder(0.28f, 0.44f, 10), at({x, 0.55f, z}, vec3(1.f), {0, 0, 90}), kSteel);
    }
  return m;
}

const std::vector<std::string>& modelMeshNames() {
  // Built on the first call and shared after that. The list is kept by hand beside
  // registerModelMeshes, so a model added there needs its name here as well; those put in by the
  // other register functions are not listed.
  static const std::vector<std::string> names{"models/truck",   "models/barrel", "models/crate", "models/sandbags",
                                              "models/tent",    "models/barracks", "models/tree", "models/rock",
                                              "models/marker",  "models/animal", "models/gate", "models/pine",
                                              "models/acacia",  "models/bush", "models/fence", "models/watchtower",
                                              "models/flag"};
  return names;
}

void registerModelMeshes() {
  // The stock truck is olive; other colours need their own call of buildTruckMesh.
  Assets::put<Mesh>("models/truck", buildTruckMesh(kOlive));
  Assets::put<Mesh>("models/barrel", barrel());
  Assets::put<Mesh>("models/crate", crate());
  Assets::put<Mesh>("models/sandbags", sandbags());
  Assets::put<Mesh>("models/tent", tent());
  Assets::put<Mesh>("models/barracks", barracks());
  Assets::put<Mesh>("models/tree", tree());
  Assets::put<Mesh>("models/rock", rock());
  Assets::put<Mesh>("models/marker", marker());
  Assets::put<Mesh>("models/animal", animal());
  Assets::put<Mesh>("models/gate", gate());
  registerHazardMeshes();
  Assets::put<Mesh>("models/pine", pine());
  Assets::put<Mesh>("models/acacia", acacia());
  Assets::put<Mesh>("models/bush", bush());
  Assets::put<Mesh>("models/fence", fence());
  Assets::put<Mesh>("models/watchtower", watchtower());
  Assets::put<Mesh>("models/flag", flag());
  registerRouteModels();
  registerAnimalModels();
  registerTruckModels();
  // By this point the models put in above can be looked up in Assets by name.
  registerFarModels();
}

}  // namespace engine
