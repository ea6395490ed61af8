#include "engine/render/TruckModels.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Mesh.h"
#include "engine/render/ModelParts.h"

namespace engine {
namespace {

using parts::at;

// Where every truck template has its bed's colliders (its wheels turn 0.55 m under the origin,
// 0.95 m out, at z = 1.6 and -1.5): the models fit round them.
constexpr float kBedTop = 0.05f, kBedFront = 0.8f, kBedBack = -2.4f, kBedHalfWidth = 1.15f;

const vec4 kGlass{0.07f, 0.09f, 0.11f, 1.f}, kTyre{0.08f, 0.08f, 0.08f, 1.f}, kTread{0.13f, 0.13f, 0.12f, 1.f},
    kSteel{0.4f, 0.41f, 0.42f, 1.f}, kBlack{0.05f, 0.05f, 0.05f, 1.f}, kWhite{0.88f, 0.88f, 0.84f, 1.f},
    kHeadLens{0.8f, 0.78f, 0.64f, 1.f}, kTailLens{0.45f, 0.06f, 0.05f, 1.f}, kAmberLens{0.6f, 0.36f, 0.06f, 1.f},
    kHeadGlow{1.f, 0.96f, 0.82f, 1.f}, kTailGlow{0.95f, 0.08f, 0.04f, 1.f}, kAmberGlow{1.f, 0.55f, 0.06f, 1.f},
    kBrakeGlow{1.f, 0.16f, 0.1f, 1.f}, kReverseGlow{1.f, 1.f, 0.94f, 1.f};

// A truck's colours: its paint, the darker trim (chassis, bumpers, fenders), the canvas, the bed's floor.
struct Paint {
  vec4 body, trim, canvas, floor;
};

const Paint kOliveDrab{{0.33f, 0.38f, 0.22f, 1.f}, {0.2f, 0.23f, 0.14f, 1.f}, {0.44f, 0.42f, 0.3f, 1.f}, {0.3f, 0.26f, 0.18f, 1.f}};
const Paint kSand{{0.7f, 0.6f, 0.42f, 1.f}, {0.45f, 0.39f, 0.28f, 1.f}, {0.56f, 0.5f, 0.38f, 1.f}, {0.42f, 0.36f, 0.26f, 1.f}};
const Paint kGreyGreen{{0.4f, 0.45f, 0.39f, 1.f}, {0.25f, 0.28f, 0.24f, 1.f}, {0.36f, 0.38f, 0.3f, 1.f}, {0.3f, 0.29f, 0.25f, 1.f}};
const Paint kDarkGreen{{0.19f, 0.26f, 0.17f, 1.f}, {0.12f, 0.15f, 0.11f, 1.f}, {0.3f, 0.32f, 0.22f, 1.f}, {0.22f, 0.2f, 0.15f, 1.f}};

// A lamp's glass: the centre of its outer face, looking forward (z > 0) or back.
struct Lamp {
  vec3 at;
  float radius;
  bool round;
};

// Where one truck has its lamps, on its left side (the right ones mirror them).
struct Lamps {
  Lamp head, frontIndicator;
  Lamp tail{{-0.78f, -0.27f, -2.47f}, 0.09f, false}, rearIndicator{{-1.0f, -0.27f, -2.47f}, 0.07f, false};
};

// The tail lamp's lens is a cluster: the brake lamp its outer two thirds, the reversing lamp the rest.
Lamp brakePart(Lamp tail) { return {tail.at - vec3(tail.radius / 3.f, 0, 0), tail.radius * 2.f / 3.f, false}; }
Lamp reversingPart(Lamp tail) { return {tail.at + vec3(tail.radius * 2.f / 3.f, 0, 0), tail.radius / 3.f, false}; }

Lamp mirrored(Lamp l) {
  l.at.x = -l.at.x;
  return l;
}

class Builder {
 public:
  explicit Builder(Mesh& m) : m_(m) {}

  void box(vec3 centre, vec3 size, vec4 c, vec3 euler = vec3(0.f)) { m_.append(*Mesh::box(size), at(centre, vec3(1.f), euler), c); }
  // A box between two corners.
  void span(vec3 lo, vec3 hi, vec4 c) { box((lo + hi) * 0.5f, hi - lo, c); }
  // The same box on both sides: lo and hi on the left (x < 0), mirrored to the right.
  void pair(vec3 lo, vec3 hi, vec4 c) {
    span(lo, hi, c);
    span({-hi.x, lo.y, lo.z}, {-lo.x, hi.y, hi.z}, c);
  }
  // A bar from a to b, `thick` square.
  void bar(vec3 a, vec3 b, float thick, vec4 c) {
    const vec3 d = b - a;
    const float len = glm::length(d);
    const vec3 y = d / len, x = glm::normalize(glm::cross(y, std::abs(y.y) < 0.9f ? kUp : kForward)), z = glm::cross(x, y);
    glm::mat4 m(vec4(x, 0.f), vec4(y, 0.f), vec4(z, 0.f), vec4((a + b) * 0.5f, 1.f));
    m_.append(*Mesh::box(vec3(thick, len, thick)), m, c);
  }
  void cylinderX(vec3 centre, float r, float len, vec4 c, int segments = 10) {
    m_.append(*Mesh::cylinder(r, len, segments), at(centre, vec3(1.f), {0, 0, 90}), c);
  }
  void cylinderY(vec3 centre, float r, float len, vec4 c, int segments = 10) {
    m_.append(*Mesh::cylinder(r, len, segments), at(centre), c);
  }
  void cylinderZ(vec3 centre, float r, float len, vec4 c, int segments = 10) {
    m_.append(*Mesh::cylinder(r, len, segments), at(centre, vec3(1.f), {90, 0, 0}), c);
  }
  // A convex side profile (z, y) drawn out along X from x0 to x1: bonnets, cabs, windscreens.
  void prism(const std::vector<vec2>& zy, float x0, float x1, vec4 c) {
    vec2 mid(0.f);
    for (vec2 p : zy) mid += p / float(zy.size());
    for (std::size_t i = 0; i < zy.size(); ++i) {
      const vec2 a = zy[i], b = zy[(i + 1) % zy.size()];
      vec3 n = glm::normalize(vec3(0, -(b.x - a.x), b.y - a.y));
      if (glm::dot(vec2(n.z, n.y), (a + b) * 0.5f - mid) < 0.f) n = -n;
      quad({x0, a.y, a.x}, {x0, b.y, b.x}, {x1, b.y, b.x}, {x1, a.y, a.x}, n, c);
    }
    for (const float x : {x0, x1}) {
      const vec3 n = x == x0 ? -kRight : kRight;
      for (std::size_t i = 1; i + 1 < zy.size(); ++i)
        triangle({x, zy[0].y, zy[0].x}, {x, zy[i].y, zy[i].x}, {x, zy[i + 1].y, zy[i + 1].x}, n, c);
    }
  }

  // A lamp's glass set in its housing, unlit: the lit lamp is a model of its own laid over it.
  void lampGlass(const Lamp& l, vec4 lens, vec4 housing) {
    const float dir = l.at.z > 0.f ? 1.f : -1.f;
    if (l.round) {
      cylinderZ(l.at - vec3(0, 0, dir * 0.1f), l.radius * 1.25f, 0.16f, housing);
      cylinderZ(l.at - vec3(0, 0, dir * 0.015f), l.radius, 0.03f, lens);
    } else {
      box(l.at - vec3(0, 0, dir * 0.05f), vec3(l.radius * 2.f + 0.05f, l.radius * 1.3f + 0.05f, 0.08f), housing);
      box(l.at - vec3(0, 0, dir * 0.01f), vec3(l.radius * 2.f, l.radius * 1.3f, 0.03f), lens);
    }
  }
  // A lamp lit over a lit one on the same glass (brake over tail): a bright face a little further
  // out, closed by a flat point behind it into the glass, in six triangles.
  void lampFace(const Lamp& l, float halfHeight, vec4 glow) {
    const float dir = l.at.z > 0.f ? 1.f : -1.f;
    const vec3 c = l.at + vec3(0, 0, dir * 0.012f), h(l.radius * 0.95f, halfHeight, 0.f);
    const vec3 a = c + vec3(-h.x, -h.y, 0), b = c + vec3(h.x, -h.y, 0), d = c + vec3(h.x, h.y, 0), e = c + vec3(-h.x, h.y, 0);
    const vec3 apex = c - vec3(0, 0, dir * 0.02f), out(0, 0, dir);
    quad(a, b, d, e, out, glow);
    const vec3 rim[] = {a, b, d, e};
    for (int i = 0; i < 4; ++i) {
      const vec3 p = rim[i], q = rim[(i + 1) % 4], n = glm::normalize(glm::cross(q - p, apex - p));
      triangle(p, q, apex, glm::dot(n, (p + q) * 0.5f - c) < 0.f ? -n : n, glow);
    }
  }
  // The lit lamp: a bright face just outside the glass and a faint halo round it.
  void lampGlow(const Lamp& l, vec4 glow) {
    const float dir = l.at.z > 0.f ? 1.f : -1.f;
    const vec4 halo(vec3(glow) * 0.3f, 1.f);
    if (l.round) {
      cylinderZ(l.at + vec3(0, 0, dir * 0.008f), l.radius * 0.92f, 0.01f, glow);
      cylinderZ(l.at + vec3(0, 0, dir * 0.016f), l.radius * 1.9f, 0.004f, halo, 12);
    } else {
      box(l.at + vec3(0, 0, dir * 0.008f), vec3(l.radius * 1.9f, l.radius * 1.2f, 0.01f), glow);
      box(l.at + vec3(0, 0, dir * 0.016f), vec3(l.radius * 3.4f, l.radius * 2.8f, 0.004f), halo);
    }
  }

 private:
  // One flat face; the winding follows the outward normal.
  void triangle(vec3 a, vec3 b, vec3 c, vec3 n, vec4 colour) {
    if (glm::dot(glm::cross(b - a, c - a), n) < 0.f) std::swap(b, c);
    const auto base = std::uint32_t(m_.positions.size());
    for (const vec3 p : {a, b, c}) {
      m_.positions.push_back(p);
      m_.normals.push_back(n);
      m_.uvs.emplace_back(0.f);
      m_.colors.push_back(colour);
    }
    for (std::uint32_t k : {0u, 1u, 2u}) m_.indices.push_back(base + k);
  }
  void quad(vec3 a, vec3 b, vec3 c, vec3 d, vec3 n, vec4 colour) {
    triangle(a, b, c, n, colour);
    triangle(a, c, d, n, colour);
  }

  Mesh& m_;
};

// ---- Wheels ---------------------------------------------------------------------------------

// One tyre round Y at height y: tread lugs in two staggered rows, a rim and its hub.
void tyre(Builder& b, float y, float width, vec4 rim, int lugs, int segments = 14) {
  b.cylinderY({0, y, 0}, 0.45f, width, kTyre, segments);
  for (int i = 0; i < lugs; ++i) {
    const float a = glm::two_pi<float>() * float(i) / float(lugs);
    const float side = (i % 2 ? 0.22f : -0.22f) * width;
    b.box({std::sin(a) * 0.465f, y + side, std::cos(a) * 0.465f}, {0.17f, width * 0.52f, 0.07f}, kTread,
          {0, glm::degrees(a), 0});
  }
  b.cylinderY({0, y, 0}, 0.29f, width + 0.02f, rim, segments - 4);
}

std::shared_ptr<Mesh> wheel(vec4 rim, float width, int lugs) {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  tyre(b, 0.f, width, rim, lugs);
  b.cylinderY({0, 0, 0}, 0.1f, width + 0.08f, kSteel, 8);
  return m;
}

// Two tyres side by side on one hub, for the heavy truck's rear axle, a little plainer to keep
// the truck within its triangles.
std::shared_ptr<Mesh> twinWheel(vec4 rim) {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  for (const float y : {-0.17f, 0.17f}) tyre(b, y, 0.3f, rim, 8, 12);
  b.cylinderY({0, 0, 0}, 0.1f, 0.7f, kSteel, 8);
  return m;
}

// ---- What every truck shares ----------------------------------------------------------------

// Frame rails, the rear bumper with its lamps, mud flaps behind the rear wheels, a fuel tank.
void chassis(Builder& b, const Paint& p, const Lamps& lamps, float railFront) {
  b.pair({-0.58f, -0.45f, kBedBack}, {-0.44f, -0.2f, railFront}, p.trim);
  b.span({-1.1f, -0.52f, -2.52f}, {1.1f, -0.36f, -2.38f}, p.trim);
  b.span({-0.22f, -0.5f, -2.535f}, {0.22f, -0.38f, -2.52f}, kWhite);  // the number plate
  for (const Lamp& l : {lamps.tail, mirrored(lamps.tail)}) b.lampGlass(l, kTailLens, kBlack);
  for (const Lamp& l : {lamps.rearIndicator, mirrored(lamps.rearIndicator)}) b.lampGlass(l, kAmberLens, kBlack);
  b.pair({-1.15f, -0.95f, -2.14f}, {-0.75f, -0.2f, -2.1f}, kBlack);
  b.cylinderZ({-0.86f, -0.4f, 0.05f}, 0.2f, 0.8f, p.trim);  // the fuel tank, under the bed on the left
  b.span({0.7f, -0.55f, -0.3f}, {1.05f, -0.18f, 0.4f}, p.trim);  // the tool box on the right
}

void mirrors(Builder& b, float x, float y, float z) {
  for (const float s : {-1.f, 1.f}) {
    b.bar({s * (x - 0.06f), y - 0.12f, z}, {s * (x + 0.22f), y, z}, 0.03f, kSteel);
    b.box({s * (x + 0.25f), y + 0.05f, z}, {0.16f, 0.3f, 0.05f}, kBlack);
  }
}

// A roundel on each door.
void roundels(Builder& b, float x, float y, float z) {
  for (const float s : {-1.f, 1.f}) b.cylinderX({s * x, y, z}, 0.16f, 0.02f, kWhite, 10);
}

// The bed's floor and its boards: the floor's top where the bed collider has it.
void bedBoards(Builder& b, const Paint& p, float sideHeight, float headHeight) {
  b.span({-kBedHalfWidth, kBedTop - 0.2f, kBedBack}, {kBedHalfWidth, kBedTop, kBedFront}, p.floor);
  b.pair({-kBedHalfWidth, kBedTop, kBedBack}, {-1.05f, sideHeight, kBedFront}, p.body);
  b.span({-1.05f, kBedTop, kBedBack}, {1.05f, sideHeight, kBedBack + 0.1f}, p.body);
  b.span({-1.05f, kBedTop, kBedFront - 0.05f}, {1.05f, headHeight, kBedFront + 0.05f}, p.body);
  b.span({-kBedHalfWidth, kBedTop - 0.34f, kBedBack}, {kBedHalfWidth, kBedTop - 0.2f, kBedBack + 0.12f}, p.trim);
  b.pair({-0.55f, kBedTop - 0.18f, kBedBack - 0.015f}, {-0.47f, sideHeight, kBedBack}, p.trim);  // the tail board's ribs
}

// Tilt bows over the bed, each a hoop of posts, shoulders and a top bar, with a ridge pole.
void bows(Builder& b, const Paint& p, std::initializer_list<float> zs, float top) {
  for (const float z : zs) {
    for (const float s : {-1.f, 1.f}) {
      b.bar({s * 1.1f, 0.3f, z}, {s * 1.1f, top - 0.22f, z}, 0.06f, p.trim);
      b.bar({s * 1.1f, top - 0.25f, z}, {s * 0.82f, top, z}, 0.06f, p.trim);
    }
    b.bar({-0.85f, top, z}, {0.85f, top, z}, 0.06f, p.trim);
  }
  b.bar({0, top + 0.03f, *zs.begin()}, {0, top + 0.03f, *(zs.end() - 1)}, 0.05f, p.trim);
}

// ---- Army truck: a long-nosed bonneted truck, olive, its canvas rolled up at the front --------

const Lamps kArmyLamps{{{-0.84f, 0.28f, 2.4f}, 0.12f, true}, {{-1.08f, 0.13f, 2.24f}, 0.05f, false}};

std::shared_ptr<Mesh> armyBody() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const Paint& p = kOliveDrab;
  chassis(b, p, kArmyLamps, 2.5f);
  // The narrow bonnet with its louvres, a hinge along its top, the grille in front.
  b.prism({{1.5f, -0.28f}, {2.45f, -0.28f}, {2.45f, 0.55f}, {2.32f, 0.68f}, {1.5f, 0.72f}}, -0.6f, 0.6f, p.body);
  b.span({-0.02f, 0.68f, 1.5f}, {0.02f, 0.74f, 2.32f}, p.trim);
  for (const float z : {1.8f, 1.95f, 2.1f}) b.pair({-0.615f, 0.25f, z}, {-0.6f, 0.5f, z + 0.07f}, p.trim);
  b.span({-0.5f, -0.2f, 2.45f}, {0.5f, 0.52f, 2.49f}, kBlack);
  for (int i = 0; i < 6; ++i) {
    const float x = -0.42f + 0.168f * float(i);
    b.span({x - 0.025f, -0.2f, 2.49f}, {x + 0.025f, 0.52f, 2.52f}, p.body);
  }
  // Flat front mudguards over the wheels, sloping down in front; the headlamps stand on them.
  b.pair({-1.2f, 0.0f, 1.05f}, {-0.6f, 0.06f, 2.2f}, p.trim);
  for (const float s : {-1.f, 1.f})
    b.box({s * 0.9f, -0.16f, 2.39f}, {0.6f, 0.06f, 0.56f}, p.trim, {43.f, 0, 0});
  for (const Lamp& l : {kArmyLamps.head, mirrored(kArmyLamps.head)}) {
    b.lampGlass(l, kHeadLens, p.body);
    b.span({l.at.x - 0.03f, 0.06f, 2.26f}, {l.at.x + 0.03f, 0.16f, 2.32f}, p.trim);
  }
  for (const Lamp& l : {kArmyLamps.frontIndicator, mirrored(kArmyLamps.frontIndicator)}) b.lampGlass(l, kAmberLens, kBlack);
  b.span({-1.2f, -0.56f, 2.5f}, {1.2f, -0.32f, 2.68f}, p.trim);  // the front bumper
  for (const float s : {-1.f, 1.f}) b.span({s * 0.6f - 0.05f, -0.5f, 2.68f}, {s * 0.6f + 0.05f, -0.38f, 2.76f}, kBlack);
  // The cab: doors over the wheels' arches, a window band, pillars, a flat roof.
  b.span({-1.05f, 0.0f, 0.85f}, {1.05f, 0.72f, 1.5f}, p.body);
  b.span({-0.7f, -0.3f, 1.05f}, {0.7f, 0.0f, 1.5f}, p.trim);
  b.span({-1.05f, -0.35f, 0.85f}, {1.05f, 0.0f, 1.05f}, p.body);
  b.span({-1.0f, 0.72f, 0.9f}, {1.0f, 1.3f, 1.45f}, kGlass);
  for (const float x : {-1.0f, 1.0f})
    for (const float z : {0.9f, 1.17f, 1.45f}) b.span({x - 0.04f, 0.72f, z - 0.04f}, {x + 0.04f, 1.3f, z + 0.04f}, p.body);
  b.span({-0.03f, 0.72f, 1.42f}, {0.03f, 1.3f, 1.48f}, p.body);
  b.span({-1.06f, 1.3f, 0.84f}, {1.06f, 1.4f, 1.53f}, p.body);
  b.span({-0.9f, -0.42f, 0.88f}, {-0.6f, -0.38f, 1.02f}, kBlack);  // a step under the door
  mirrors(b, 1.02f, 1.02f, 1.44f);
  roundels(b, 1.055f, 0.36f, 1.2f);
  return m;
}

std::shared_ptr<Mesh> armyBed() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const Paint& p = kOliveDrab;
  bedBoards(b, p, 0.34f, 0.72f);
  for (const float z : {-1.6f, -0.8f, 0.f}) b.pair({-1.16f, kBedTop, z - 0.04f}, {-1.15f, 0.34f, z + 0.04f}, p.trim);
  bows(b, p, {0.62f, -0.8f, -2.22f}, 1.55f);
  b.cylinderX({0, 1.62f, 0.62f}, 0.13f, 2.0f, p.canvas, 10);  // the canvas, rolled up
  for (const float x : {-0.6f, 0.6f}) b.span({x - 0.04f, 1.48f, 0.47f}, {x + 0.04f, 1.76f, 0.77f}, kBlack);
  return m;
}

// ---- Desert hauler: a light utility truck, sand, soft-top cab, open bed with a roll bar --------

const Lamps kHaulerLamps{{{-0.76f, 0.08f, 2.57f}, 0.11f, true}, {{-0.98f, 0.2f, 2.5f}, 0.05f, false}};

std::shared_ptr<Mesh> haulerBody() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const Paint& p = kSand;
  chassis(b, p, kHaulerLamps, 2.5f);
  // A short, sloping full-width nose over the wheels' arches.
  b.prism({{1.55f, 0.08f}, {2.52f, 0.08f}, {2.5f, 0.3f}, {2.35f, 0.42f}, {1.55f, 0.6f}}, -0.98f, 0.98f, p.body);
  b.span({-0.7f, -0.3f, 1.55f}, {0.7f, 0.08f, 2.52f}, p.body);
  b.pair({-1.04f, 0.02f, 1.05f}, {-0.72f, 0.1f, 2.2f}, p.trim);  // arch flares
  b.span({-0.56f, -0.18f, 2.52f}, {0.56f, 0.26f, 2.55f}, kBlack);
  for (const float y : {-0.1f, 0.04f, 0.18f}) b.span({-0.56f, y - 0.025f, 2.55f}, {0.56f, y + 0.025f, 2.57f}, p.body);
  for (const Lamp& l : {kHaulerLamps.head, mirrored(kHaulerLamps.head)}) b.lampGlass(l, kHeadLens, kBlack);
  for (const Lamp& l : {kHaulerLamps.frontIndicator, mirrored(kHaulerLamps.frontIndicator)}) b.lampGlass(l, kAmberLens, kBlack);
  b.span({-1.05f, -0.5f, 2.52f}, {1.05f, -0.32f, 2.66f}, kSteel);
  // A brush guard of steel tubes.
  for (const float x : {-0.45f, 0.45f}) b.bar({x, -0.38f, 2.72f}, {x, 0.38f, 2.72f}, 0.06f, kSteel);
  b.bar({-0.62f, 0.4f, 2.7f}, {0.62f, 0.4f, 2.7f}, 0.06f, kSteel);
  b.bar({-0.62f, 0.1f, 2.72f}, {0.62f, 0.1f, 2.72f}, 0.05f, kSteel);
  // The cab: low doors, a raked windscreen in its frame, a canvas top and back.
  b.span({-1.0f, 0.05f, 0.85f}, {1.0f, 0.6f, 1.55f}, p.body);
  b.span({-0.7f, -0.3f, 1.05f}, {0.7f, 0.05f, 1.55f}, p.trim);
  b.span({-1.0f, -0.32f, 0.85f}, {1.0f, 0.05f, 1.05f}, p.body);
  b.prism({{0.88f, 0.6f}, {1.52f, 0.6f}, {1.3f, 1.22f}, {0.88f, 1.22f}}, -0.97f, 0.97f, kGlass);
  for (const float x : {-0.99f, 0.99f}) b.bar({x, 0.6f, 1.53f}, {x, 1.24f, 1.3f}, 0.06f, p.body);
  b.span({-1.02f, 1.2f, 0.84f}, {1.02f, 1.3f, 1.36f}, p.canvas);
  b.span({-1.0f, 0.6f, 0.84f}, {1.0f, 1.2f, 0.9f}, p.canvas);
  b.pair({-1.0f, 0.6f, 0.84f}, {-0.975f, 1.2f, 1.05f}, p.canvas);
  mirrors(b, 1.0f, 0.8f, 1.45f);
  roundels(b, 1.005f, 0.33f, 1.2f);
  return m;
}

std::shared_ptr<Mesh> haulerBed() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const Paint& p = kSand;
  bedBoards(b, p, 0.38f, 0.7f);
  for (const float z : {-1.9f, -1.2f, -0.5f, 0.2f}) b.pair({-1.17f, kBedTop, z - 0.03f}, {-1.15f, 0.38f, z + 0.03f}, p.trim);
  // The roll bar on the headboard's corners.
  for (const float x : {-0.98f, 0.98f}) b.bar({x, 0.7f, 0.8f}, {x, 1.38f, 0.8f}, 0.07f, kSteel);
  b.bar({-1.01f, 1.38f, 0.8f}, {1.01f, 1.38f, 0.8f}, 0.07f, kSteel);
  b.bar({-0.95f, 0.75f, 0.8f}, {0.95f, 1.34f, 0.8f}, 0.05f, kSteel);
  // Jerrycans hung outside the bed's sides.
  for (const float s : {-1.f, 1.f})
    for (const float z : {0.05f, 0.4f}) b.box({s * 1.22f, 0.12f, z}, {0.12f, 0.36f, 0.27f}, kOliveDrab.trim);
  return m;
}

// ---- Mountain carrier: a cab-over, grey-green, its tilt's canvas rolled along both sides -------

const Lamps kCarrierLamps{{{-0.82f, -0.12f, 2.66f}, 0.1f, true}, {{-1.02f, 0.35f, 2.65f}, 0.06f, false}};

std::shared_ptr<Mesh> carrierBody() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const Paint& p = kGreyGreen;
  chassis(b, p, kCarrierLamps, 2.55f);
  // The cab over the front axle: lower panels round the wheels' arches, a deep window band.
  b.span({-1.1f, 0.05f, 0.88f}, {1.1f, 0.62f, 2.62f}, p.body);
  b.span({-1.1f, -0.38f, 2.2f}, {1.1f, 0.05f, 2.62f}, p.body);
  b.span({-1.1f, -0.38f, 0.88f}, {1.1f, 0.05f, 1.05f}, p.body);
  b.span({-0.72f, -0.3f, 1.05f}, {0.72f, 0.05f, 2.2f}, p.trim);
  b.pair({-1.14f, -0.02f, 1.05f}, {-1.1f, 0.1f, 2.2f}, kBlack);  // arch flares
  // Its roof stays under the hood camera (1.45 m up, over the windscreen).
  b.span({-1.06f, 0.62f, 0.95f}, {1.06f, 1.24f, 2.56f}, kGlass);
  b.pair({-1.1f, 0.62f, 0.88f}, {-1.04f, 1.24f, 1.45f}, p.body);  // the cab's back corners, no window
  b.span({-1.1f, 0.62f, 0.88f}, {1.1f, 1.24f, 0.96f}, p.body);
  for (const float x : {-1.07f, 1.07f}) b.span({x - 0.04f, 0.62f, 2.5f}, {x + 0.04f, 1.24f, 2.62f}, p.body);
  b.span({-0.03f, 0.62f, 2.52f}, {0.03f, 1.24f, 2.6f}, p.body);
  b.span({-1.12f, 1.24f, 0.86f}, {1.12f, 1.36f, 2.64f}, p.body);
  b.box({0, 1.3f, 2.72f}, {2.1f, 0.05f, 0.22f}, p.trim, {12.f, 0, 0});  // sun visor
  b.span({-0.4f, 1.36f, 1.3f}, {0.4f, 1.42f, 1.9f}, p.trim);  // roof hatch
  // The front: a slatted grille under the windscreen, lamps in the apron, a deep bumper.
  b.span({-0.75f, 0.14f, 2.62f}, {0.75f, 0.52f, 2.64f}, kBlack);
  for (const float y : {0.2f, 0.33f, 0.46f}) b.span({-0.75f, y - 0.025f, 2.64f}, {0.75f, y + 0.025f, 2.66f}, p.body);
  for (const Lamp& l : {kCarrierLamps.head, mirrored(kCarrierLamps.head)}) b.lampGlass(l, kHeadLens, kBlack);
  for (const Lamp& l : {kCarrierLamps.frontIndicator, mirrored(kCarrierLamps.frontIndicator)}) b.lampGlass(l, kAmberLens, kBlack);
  b.span({-1.15f, -0.55f, 2.6f}, {1.15f, -0.32f, 2.76f}, p.trim);
  b.pair({-1.08f, -0.28f, 0.9f}, {-0.8f, -0.24f, 1.04f}, kBlack);  // steps
  mirrors(b, 1.1f, 1.0f, 2.5f);
  roundels(b, 1.105f, 0.36f, 1.8f);
  return m;
}

std::shared_ptr<Mesh> carrierBed() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const Paint& p = kGreyGreen;
  bedBoards(b, p, 0.36f, 0.75f);
  for (const float z : {-1.6f, -0.8f, 0.f}) b.pair({-1.16f, 0.1f, z - 0.05f}, {-1.15f, 0.3f, z + 0.05f}, kBlack);  // hinges
  bows(b, p, {0.6f, -0.35f, -1.3f, -2.25f}, 1.62f);
  for (const float s : {-1.f, 1.f}) b.cylinderZ({s * 1.1f, 1.36f, -0.82f}, 0.12f, 2.9f, p.canvas, 8);
  return m;
}

// ---- Heavy transporter: a square-nosed heavy, dark green, twin rear tyres, a ladder guard ------

const Lamps kHeavyLamps{{{-0.86f, 0.32f, 2.56f}, 0.13f, true}, {{-0.86f, 0.62f, 2.56f}, 0.06f, false}};

std::shared_ptr<Mesh> heavyBody() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const Paint& p = kDarkGreen;
  chassis(b, p, kHeavyLamps, 2.55f);
  // A tall square bonnet the width of the cab, open over the wheels, a big grille and its guard.
  b.prism({{1.55f, 0.1f}, {2.55f, 0.1f}, {2.55f, 0.8f}, {1.55f, 0.88f}}, -1.05f, 1.05f, p.body);
  b.span({-0.72f, -0.3f, 1.55f}, {0.72f, 0.1f, 2.55f}, p.body);
  b.span({-0.68f, -0.22f, 2.55f}, {0.68f, 0.72f, 2.58f}, kBlack);
  for (int i = 0; i < 7; ++i) {
    const float x = -0.58f + 0.193f * float(i);
    b.span({x - 0.025f, -0.22f, 2.58f}, {x + 0.025f, 0.72f, 2.61f}, p.body);
  }
  for (const float x : {-0.7f, 0.f, 0.7f}) b.bar({x, -0.3f, 2.76f}, {x, 0.8f, 2.76f}, 0.07f, kSteel);
  b.bar({-0.75f, 0.8f, 2.76f}, {0.75f, 0.8f, 2.76f}, 0.07f, kSteel);
  b.pair({-1.22f, 0.05f, 1.05f}, {-0.72f, 0.14f, 2.25f}, p.trim);  // heavy fenders
  for (const float s : {-1.f, 1.f}) b.box({s * 0.97f, -0.08f, 2.4f}, {0.5f, 0.06f, 0.45f}, p.trim, {45.f, 0, 0});
  for (const Lamp& l : {kHeavyLamps.head, mirrored(kHeavyLamps.head)}) b.lampGlass(l, kHeadLens, kBlack);
  for (const Lamp& l : {kHeavyLamps.frontIndicator, mirrored(kHeavyLamps.frontIndicator)}) b.lampGlass(l, kAmberLens, kBlack);
  b.span({-1.22f, -0.58f, 2.55f}, {1.22f, -0.3f, 2.72f}, p.trim);
  // A tall cab with a roof hatch, a snorkel up its right front corner and an exhaust behind it.
  b.span({-1.1f, 0.1f, 0.85f}, {1.1f, 0.88f, 1.55f}, p.body);
  b.span({-0.72f, -0.3f, 1.05f}, {0.72f, 0.1f, 1.55f}, p.trim);
  b.span({-1.1f, -0.38f, 0.85f}, {1.1f, 0.1f, 1.05f}, p.body);
  b.span({-1.06f, 0.88f, 0.9f}, {1.06f, 1.45f, 1.5f}, kGlass);
  for (const float x : {-1.06f, 1.06f})
    for (const float z : {0.9f, 1.5f}) b.span({x - 0.04f, 0.88f, z - 0.05f}, {x + 0.04f, 1.45f, z + 0.05f}, p.body);
  b.span({-0.04f, 0.88f, 1.47f}, {0.04f, 1.45f, 1.53f}, p.body);
  b.span({-1.12f, 1.45f, 0.83f}, {1.12f, 1.56f, 1.58f}, p.body);
  b.box({0, 1.5f, 1.66f}, {2.2f, 0.05f, 0.2f}, p.trim, {12.f, 0, 0});
  b.cylinderY({-0.35f, 1.6f, 1.15f}, 0.28f, 0.08f, p.trim, 10);
  b.cylinderY({1.18f, 0.95f, 1.45f}, 0.07f, 1.3f, kBlack, 8);
  b.span({1.12f, 1.6f, 1.39f}, {1.24f, 1.7f, 1.58f}, kBlack);
  b.cylinderY({-1.12f, 0.9f, 0.78f}, 0.055f, 1.5f, kSteel, 8);
  b.pair({-1.08f, -0.3f, 0.88f}, {-0.78f, -0.26f, 1.03f}, kBlack);
  mirrors(b, 1.1f, 1.12f, 1.5f);
  roundels(b, 1.105f, 0.45f, 1.2f);
  // Air tanks along the frame.
  for (const float s : {-1.f, 1.f}) b.cylinderZ({s * 0.78f, -0.55f, -0.5f}, 0.14f, 0.7f, kSteel, 6);
  return m;
}

std::shared_ptr<Mesh> heavyBed() {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  const Paint& p = kDarkGreen;
  bedBoards(b, p, 0.4f, 0.72f);
  for (const float z : {-2.0f, -1.2f, -0.4f, 0.4f}) b.pair({-1.17f, kBedTop, z - 0.04f}, {-1.15f, 0.4f, z + 0.04f}, p.trim);
  // A ladder guard over the headboard, shielding the cab's back window.
  for (const float x : {-1.05f, -0.35f, 0.35f, 1.05f}) b.bar({x, 0.72f, 0.8f}, {x, 1.6f, 0.8f}, 0.06f, p.trim);
  for (const float y : {1.05f, 1.33f, 1.6f}) b.bar({-1.08f, y, 0.8f}, {1.08f, y, 0.8f}, 0.05f, p.trim);
  return m;
}

// ---- The lit lamps ---------------------------------------------------------------------------

std::shared_ptr<Mesh> glow(std::initializer_list<std::pair<Lamp, vec4>> lamps) {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  for (const auto& [lamp, colour] : lamps) b.lampGlow(lamp, colour);
  return m;
}

// Both sides' parts of the tail lamps' clusters, lit.
std::shared_ptr<Mesh> tailParts(Lamp (*part)(Lamp), Lamp tail, vec4 colour) {
  auto m = std::make_shared<Mesh>();
  Builder b(*m);
  for (const Lamp& l : {part(tail), mirrored(part(tail))}) b.lampFace(l, tail.radius * 0.6f, colour);
  return m;
}

struct Kind {
  const char* name;
  std::shared_ptr<Mesh> (*body)();
  std::shared_ptr<Mesh> (*bed)();
  const Paint& paint;
  const Lamps& lamps;
  bool twinRear;
};

const Kind kKinds[] = {{"army_truck", armyBody, armyBed, kOliveDrab, kArmyLamps, false},
                       {"desert_hauler", haulerBody, haulerBed, kSand, kHaulerLamps, false},
                       {"mountain_carrier", carrierBody, carrierBed, kGreyGreen, kCarrierLamps, false},
                       {"heavy_transporter", heavyBody, heavyBed, kDarkGreen, kHeavyLamps, true}};

const char* const kParts[] = {"_body", "_bed", "_front_wheel", "_rear_wheel", "_headlamp_left", "_headlamp_right",
                              "_indicator_left", "_indicator_right", "_brake_lamps", "_reverse_lamps"};

}  // namespace

const std::vector<std::string>& truckModelNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Kind& k : kKinds)
      for (const char* part : kParts) all.push_back(std::string("models/") + k.name + part);
    return all;
  }();
  return names;
}

void registerTruckModels() {
  for (const Kind& k : kKinds) {
    const std::string name = std::string("models/") + k.name;
    const vec4 rim = k.paint.body;
    Assets::put<Mesh>(name + "_body", k.body());
    Assets::put<Mesh>(name + "_bed", k.bed());
    Assets::put<Mesh>(name + "_front_wheel", k.twinRear ? wheel(rim, 0.42f, 10) : wheel(rim, 0.36f, 12));
    Assets::put<Mesh>(name + "_rear_wheel", k.twinRear ? twinWheel(rim) : wheel(rim, 0.36f, 12));
    const Lamps& l = k.lamps;
    Assets::put<Mesh>(name + "_headlamp_left", glow({{l.head, kHeadGlow}, {l.tail, kTailGlow}}));
    Assets::put<Mesh>(name + "_headlamp_right", glow({{mirrored(l.head), kHeadGlow}, {mirrored(l.tail), kTailGlow}}));
    Assets::put<Mesh>(name + "_indicator_left", glow({{l.frontIndicator, kAmberGlow}, {l.rearIndicator, kAmberGlow}}));
    Assets::put<Mesh>(name + "_indicator_right",
                      glow({{mirrored(l.frontIndicator), kAmberGlow}, {mirrored(l.rearIndicator), kAmberGlow}}));
    Assets::put<Mesh>(name + "_brake_lamps", tailParts(brakePart, l.tail, kBrakeGlow));
    Assets::put<Mesh>(name + "_reverse_lamps", tailParts(reversingPart, l.tail, kReverseGlow));
  }
}

}  // namespace engine
