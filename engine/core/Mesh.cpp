#include "engine/core/Mesh.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Appends a quad a-b-c-d (clockwise seen from the front) with one normal.
void quad(Mesh& m, vec3 a, vec3 b, vec3 c, vec3 d, vec3 n) {
  // Taken before the pushes, so that the indices below count from this quad's first corner. The
  // corners are not shared with other quads, which keeps edges between faces hard.
  const auto base = std::uint32_t(m.positions.size());
  for (vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  for (vec2 uv : {vec2{0, 0}, vec2{0, 1}, vec2{1, 1}, vec2{1, 0}}) m.uvs.push_back(uv);
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Smooth value noise in [-1, 1] from an integer hash: the same ground on every machine.
float hashNoise(int x, int z, std::uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative cells and large products hash alike
  // everywhere.
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(z) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits are as many as a float holds exactly.
  return float(h & 0xffffff) / float(0x7fffff) - 1.f;
}

float valueNoise(float x, float z, std::uint32_t seed) {
  // floor, not a cast, keeps cells continuous below zero: x = -0.25 gives cell -1 and fx = 0.75,
  // where a cast would give cell 0 and fx = -0.25.
  const int x0 = int(std::floor(x)), z0 = int(std::floor(z));
  const float fx = x - float(x0), fz = z - float(z0);
  // These weights have zero slope at both ends, so the ground has no crease where two cells meet.
  const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
  const float a = hashNoise(x0, z0, seed), b = hashNoise(x0 + 1, z0, seed);
  const float c = hashNoise(x0, z0 + 1, seed), d = hashNoise(x0 + 1, z0 + 1, seed);
  return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sz);
}

// Eases from 0 to 1 and stays flat outside that span, so callers may pass raw distance ratios: -2
// gives 0, 0.5 gives 0.5, 7 gives 1.
float smooth01(float t) {
  t = clamp01(t);
  return t * t * (3 - 2 * t);
}

}  // namespace

vec3 Mesh::boundsMin() const {
  // Starts from a real vertex, as starting from zero would stretch the box of an off-centre mesh
  // to the origin. An empty mesh gives zero.
  vec3 lo(0.f);
  if (!positions.empty()) lo = positions[0];
  for (vec3 p : positions) lo = glm::min(lo, p);
  return lo;
}

vec3 Mesh::boundsMax() const {
  vec3 hi(0.f);
  if (!positions.empty()) hi = positions[0];
  for (vec3 p : positions) hi = glm::max(hi, p);
  return hi;
}

void Mesh::recomputeNormals() {
  normals.assign(positions.size(), vec3(0.f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    // Left unnormalised on purpose: its length is twice the triangle's area, so large triangles
    // weigh more in a shared vertex's average.
    const vec3 n = glm::cross(b - a, c - a);  // clockwise front faces in a left-handed frame
    for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
  }
  // Vertices without a triangle, or with only degenerate ones, have a zero sum that cannot be
  // normalised, so they point up.
  for (vec3& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : kUp;
}

void Mesh::append(const Mesh& other, const glm::mat4& transform, vec4 color) {
  const auto base = std::uint32_t(positions.size());
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. The
  // transform's 3x3 part must be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // Must be read before the loop adds vertices. If this mesh has vertices but no colours, they are
  // filled in as white first, so that colour i still belongs to vertex i once the new ones follow.
  const bool hadColors = !colors.empty() || positions.empty();
  if (!hadColors) colors.assign(positions.size(), vec4(1.f));
  for (std::size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(vec3(transform * vec4(other.positions[i], 1.f)));
    normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i]) : kUp);
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : vec2(0.f));
    colors.push_back(i < other.colors.size() ? other.colors[i] * color : color);
  }
  // The other mesh's indices count from its own first vertex: with 10 vertices here already, its
  // index 2 becomes 12.
  for (std::uint32_t idx : other.indices) indices.push_back(base + idx);
}

std::shared_ptr<Mesh> Mesh::box(vec3 size) {
  auto m = std::make_shared<Mesh>();
  const vec3 h = size * 0.5f;
  // Corners 0 to 3 go round the -Z face, and adding 4 gives the same corner on the +Z face. The
  // faces below rely on this numbering for their winding.
  const vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  quad(*m, p[0], p[3], p[2], p[1], -kForward);  // back (-Z)
  quad(*m, p[5], p[6], p[7], p[4], kForward);   // front (+Z)
  quad(*m, p[4], p[7], p[3], p[0], -kRight);    // left
  quad(*m, p[1], p[2], p[6], p[5], kRight);     // right
  quad(*m, p[3], p[7], p[6], p[2], kUp);        // top
  quad(*m, p[4], p[0], p[1], p[5], -kUp);       // bottom
  return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  const float y0 = -height / 2, y1 = height / 2;
  // Each segment adds 10 vertices of its own, 4 for the side and 6 for the caps, because side and
  // cap normals differ at the rim. The default 16 segments make 160 vertices and 64 triangles.
  for (int i = 0; i < segments; ++i) {
    const float a0 = glm::two_pi<float>() * float(i) / float(segments);
    const float a1 = glm::two_pi<float>() * float(i + 1) / float(segments);
    const vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
    const auto base = std::uint32_t(m->positions.size());
    for (vec3 p : {d0 * radius + vec3(0, y0, 0), d0 * radius + vec3(0, y1, 0), d1 * radius + vec3(0, y1, 0),
                   d1 * radius + vec3(0, y0, 0)}) {
      m->positions.push_back(p);
      m->normals.push_back(glm::normalize(vec3(p.x, 0, p.z)));
      m->uvs.push_back({float(i) / float(segments), p.y > 0 ? 1.f : 0.f});
    }
    // The corners run bottom, top, top, bottom with the angle growing from +Z towards +X, so the
    // order is the reverse of quad's; quad's order would face inwards.
    for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) m->indices.push_back(base + k);
    // caps: a fan triangle each
    const auto capBase = std::uint32_t(m->positions.size());
    for (vec3 p : {vec3(0, y1, 0), d0 * radius + vec3(0, y1, 0), d1 * radius + vec3(0, y1, 0)}) {
      m->positions.push_back(p);
      m->normals.push_back(kUp);
      m->uvs.push_back({p.x, p.z});
    }
    // The two rim points are swapped compared with the top cap, which turns this triangle to face
    // down.
    for (vec3 p : {vec3(0, y0, 0), d1 * radius + vec3(0, y0, 0), d0 * radius + vec3(0, y0, 0)}) {
      m->positions.push_back(p);
      m->normals.push_back(-kUp);
      m->uvs.push_back({p.x, p.z});
    }
    for (std::uint32_t k = 0; k < 6; ++k) m->indices.push_back(capBase + k);
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int rings, int segments) {
  auto m = std::make_shared<Mesh>();
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  for (int r = 0; r <= rings; ++r) {
    const float v = float(r) / float(rings), phi = glm::pi<float>() * v;
    // One column more than there are segments: the last lies on the first but has u = 1, so the
    // texture does not run backwards across the seam. The defaults give 9 x 17 = 153 vertices.
    for (int s = 0; s <= segments; ++s) {
      const float u = float(s) / float(segments), theta = glm::two_pi<float>() * u;
      const vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
      m->positions.push_back(n * radius);
      m->normals.push_back(n);
      m->uvs.push_back({u, v});
    }
  }
  const auto row = std::uint32_t(segments + 1);
  for (std::uint32_t r = 0; r < std::uint32_t(rings); ++r)
    for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s) {
      const std::uint32_t a = r * row + s, b = a + row;
      // b lies one ring below a. At each pole a whole ring falls on one point, so one of the two
      // triangles there has practically no area.
      for (std::uint32_t k : {a, b + 1, a + 1, a, b, b + 1}) m->indices.push_back(k);
    }
  return m;
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth) {
  auto m = std::make_shared<Mesh>();
  const float w = width / 2, d = depth / 2;
  quad(*m, {-w, 0, -d}, {-w, 0, d}, {w, 0, d}, {w, 0, -d}, kUp);
  return m;
}

void Mesh::registerBuiltins() {
  Assets::put<Mesh>("builtin/box", box());
  Assets::put<Mesh>("builtin/cylinder", cylinder());
  Assets::put<Mesh>("builtin/sphere", sphere());
  Assets::put<Mesh>("builtin/plane", plane());
}

std::shared_ptr<Mesh> Mesh::load(const std::filesystem::path& file, const std::string&) {
  const nlohmann::json j = nlohmann::json::parse(readFile(file));
  auto m = std::make_shared<Mesh>();
  const auto& p = j.at("positions");
  const auto& idx = j.at("indices");
  // Checked first, since the loop below reads three numbers at a time.
  if (p.size() % 3 != 0 || idx.size() % 3 != 0) throw std::runtime_error(file.string() + ": lists not in threes");
  for (std::size_t i = 0; i < p.size(); i += 3) m->positions.push_back({p[i].get<float>(), p[i + 1].get<float>(), p[i + 2].get<float>()});
  for (const auto& k : idx) {
    const auto v = k.get<std::uint32_t>();
    // recomputeNormals uses indices unchecked, so bad ones must stop here. A -1 in the file
    // converts to 4294967295 and is refused too.
    if (v >= m->positions.size()) throw std::runtime_error(file.string() + ": index " + std::to_string(v) + " out of range");
    m->indices.push_back(v);
  }
  // Colours and uvs are optional, and an incomplete group at the end is dropped. Their counts are
  // not compared with the vertex count.
  if (j.contains("colors"))
    for (std::size_t i = 0; i + 3 < j["colors"].size(); i += 4)
      m->colors.push_back({j["colors"][i].get<float>(), j["colors"][i + 1].get<float>(), j["colors"][i + 2].get<float>(),
                           j["colors"][i + 3].get<float>()});
  if (j.contains("uvs"))
    for (std::size_t i = 0; i + 1 < j["uvs"].size(); i += 2) m->uvs.push_back({j["uvs"][i].get<float>(), j["uvs"][i + 1].get<float>()});
  // Needs positions and indices complete; normals are derived here and not read from the file.
  m->recomputeNormals();
  return m;
}

// ---- Height fields -------------------------------------------------------------------------

float HeightField::sample(int ix, int iz) const {
  // Clamping lets heightAt ask for the neighbour past the last row or column and get the edge
  // sample again.
  ix = std::clamp(ix, 0, resolution - 1);
  iz = std::clamp(iz, 0, resolution - 1);
  return heights[std::size_t(iz) * std::size_t(resolution) + std::size_t(ix)];
}

float HeightField::heightAt(float x, float z) const {
  // Converts metres to grid units: with size 400 and 129 samples, x = 100 gives 0.25 * 128 = 32,
  // exactly on sample 32.
  const float gx = clamp01(x / size.x) * float(resolution - 1);
  const float gz = clamp01(z / size.y) * float(resolution - 1);
  const int ix = int(std::floor(gx)), iz = int(std::floor(gz));
  const float fx = gx - float(ix), fz = gz - float(iz);
  return glm::mix(glm::mix(sample(ix, iz), sample(ix + 1, iz), fx),
                  glm::mix(sample(ix, iz + 1), sample(ix + 1, iz + 1), fx), fz);
}

vec3 HeightField::normalAt(float x, float z) const {
  const float e = size.x / float(resolution - 1);
  const float dx = heightAt(x + e, z) - heightAt(x - e, z);
  const float dz = heightAt(x, z + e) - heightAt(x, z - e);
  // The heights are compared across 2 * e metres, so this is the normal (-slope x, 1, -slope z)
  // scaled by 2 * e. With e = 3.125, a rise of 6.25 along X gives (-6.25, 6.25, 0), a 45 degree
  // slope.
  return glm::normalize(vec3(-dx, 2 * e, -dz));
}

// Both extremes need a filled grid, as they dereference the search result; fromDescription makes
// at least 2 x 2 samples.
float HeightField::minHeight() const { return *std::min_element(heights.begin(), heights.end()); }
float HeightField::maxHeight() const { return *std::max_element(heights.begin(), heights.end()); }

std::shared_ptr<Mesh> HeightField::toMesh() const {
  auto m = std::make_shared<Mesh>();
  const float sx = size.x / float(resolution - 1), sz = size.y / float(resolution - 1);
  for (int iz = 0; iz < resolution; ++iz)
    for (int ix = 0; ix < resolution; ++ix) {
      const float x = float(ix) * sx, z = float(iz) * sz;
      // Vertices go in the same order as heights, so vertex iz * resolution + ix is that sample.
      m->positions.push_back({x, sample(ix, iz), z});
      m->normals.push_back(normalAt(x, z));
      m->uvs.push_back({x / 8.f, z / 8.f});  // textures repeat every 8 m
    }
  const auto n = std::uint32_t(resolution);
  for (std::uint32_t iz = 0; iz + 1 < n; ++iz)
    for (std::uint32_t ix = 0; ix + 1 < n; ++ix) {
      const std::uint32_t a = iz * n + ix, b = a + 1, c = a + n, d = c + 1;
      // Each cell is split along a-d, so the mesh can differ from the bilinear heightAt inside a
      // cell: with 4 at d and 0 at the other corners, the middle is 2 here but 1 there.
      for (std::uint32_t k : {a, c, d, a, d, b}) m->indices.push_back(k);
    }
  return m;
}

std::shared_ptr<HeightField> HeightField::fromDescription(const std::string& text, const std::string& name) {
  const nlohmann::json j = nlohmann::json::parse(text);
  auto f = std::make_shared<HeightField>();
  f->resolution = j.value("resolution", 129);
  if (f->resolution < 2 || f->resolution > 4097) throw std::runtime_error(name + ": resolution must be 2 to 4097");
  const auto s = j.value("size", std::vector<float>{400.f, 400.f});
  if (s.size() != 2 || s[0] <= 0 || s[1] <= 0) throw std::runtime_error(name + ": size must be two positive numbers");
  f->size = {s[0], s[1]};
  const float amplitude = j.value("amplitude", 0.f), frequency = j.value("frequency", 0.01f), base = j.value("base", 0.f);
  const int octaves = std::clamp(j.value("octaves", 4), 1, 10);
  const auto seed = j.value("seed", 1u);
  const auto res = std::size_t(f->resolution);
  f->heights.resize(res * res);
  f->worn.resize(res * res);
  // Worn ground ends within a few metres of a road's edge or a flat place's rim.
  constexpr float kWornEdge = 3.f;
  const float stepX = f->size.x / float(res - 1), stepZ = f->size.y / float(res - 1);
  const auto at = [&](std::size_t ix, std::size_t iz) { return vec2(float(ix) * stepX, float(iz) * stepZ); };
  // Hills and ridges: smooth bumps (or hollows) of their own height. Rising ground outside a
  // rectangle: the edges of the world. Flat places (camps, parking): the ground pulled to their height.
  struct Hill {
    vec2 center;
    float radius, height;
  };
  struct Rise {
    vec2 lo, hi;
    float height, falloff;
  };
  struct Flat {
    vec2 center;
    float radius, falloff, height;
  };
  const auto xz = [](const nlohmann::json& v) { return vec2(v.at(0).get<float>(), v.at(1).get<float>()); };
  std::vector<Hill> hills;
  std::vector<Rise> rises;
  std::vector<Flat> flats;
  for (const auto& h : j.value("hills", nlohmann::json::array()))
    hills.push_back({xz(h.at("center")), std::max(0.01f, h.value("radius", 10.f)), h.value("height", 0.f)});
  for (const auto& r : j.value("rises", nlohmann::json::array()))
    rises.push_back({xz(r.at("min")), xz(r.at("max")), r.value("height", 0.f), std::max(0.01f, r.value("falloff", 10.f))});
  for (const auto& f : j.value("flats", nlohmann::json::array()))
    flats.push_back({xz(f.at("center")), f.value("radius", 10.f), std::max(0.01f, f.value("falloff", 10.f)), f.value("height", base)});
  for (std::size_t iz = 0; iz < res; ++iz)
    for (std::size_t ix = 0; ix < res; ++ix) {
      const vec2 p = at(ix, iz);
      float h = 0, amp = 1, freq = frequency, norm = 0;
      for (int o = 0; o < octaves; ++o) {
        h += amp * valueNoise(p.x * freq, p.y * freq, seed + std::uint32_t(o));
        norm += amp;
        amp *= 0.5f;
        freq *= 2.f;
      }
      float height = base + amplitude * h / norm, worn = 0.f;
      for (const Hill& hill : hills) height += hill.height * (1 - smooth01(glm::distance(p, hill.center) / hill.radius));
      for (const Rise& rise : rises) {
        const vec2 out = glm::max(glm::max(rise.lo - p, p - rise.hi), vec2(0.f));
        height += rise.height * smooth01(glm::length(out) / rise.falloff);
      }
      for (const Flat& flat : flats) {
        const float d = glm::distance(p, flat.center);
        height = glm::mix(height, flat.height, 1 - smooth01((d - flat.radius) / flat.falloff));
        worn = std::max(worn, 1 - smooth01((d - flat.radius) / kWornEdge));
      }
      f->heights[iz * res + ix] = height;
      f->worn[iz * res + ix] = worn;
    }
  // Paths (roads) pull the ground to their own height, each sample to its nearest stretch. A
  // point is [x, y, z] or [x, y, z, width]; the width runs evenly from point to point. Each
  // stretch visits only the samples within its reach.
  for (const auto& path : j.value("paths", nlohmann::json::array())) {
    const float width = path.value("width", 8.f), falloff = std::max(0.01f, path.value("falloff", 10.f));
    std::vector<vec4> pts;  // x, y, z, width
    for (const auto& q : path.at("points")) pts.emplace_back(q.at(0), q.at(1), q.at(2), q.size() > 3 ? q.at(3).get<float>() : width);
    struct Nearest {
      float distance = 1e30f, height = 0, halfWidth = 0;
    };
    std::vector<Nearest> nearest(res * res);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const vec2 a{pts[i].x, pts[i].z}, b{pts[i + 1].x, pts[i + 1].z}, ab = b - a;
      const float reach = std::max(pts[i].w, pts[i + 1].w) / 2 + falloff;
      const vec2 lo = glm::min(a, b) - reach, hi = glm::max(a, b) + reach;
      const auto first = [&](float v, float step) { return std::size_t(std::clamp(std::ceil(v / step), 0.f, float(res - 1))); };
      const auto last = [&](float v, float step) { return std::size_t(std::clamp(std::floor(v / step), 0.f, float(res - 1))); };
      if (hi.x < 0 || hi.y < 0 || lo.x > f->size.x || lo.y > f->size.y) continue;
      for (std::size_t iz = first(lo.y, stepZ); iz <= last(hi.y, stepZ); ++iz)
        for (std::size_t ix = first(lo.x, stepX); ix <= last(hi.x, stepX); ++ix) {
          const vec2 p = at(ix, iz);
          const float t = glm::dot(ab, ab) > 0 ? clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab)) : 0.f;
          const float d = glm::distance(p, a + t * ab);
          Nearest& n = nearest[iz * res + ix];
          if (d < n.distance) n = {d, glm::mix(pts[i].y, pts[i + 1].y, t), glm::mix(pts[i].w, pts[i + 1].w, t) / 2};
        }
    }
    for (std::size_t i = 0; i < res * res; ++i) {
      const Nearest& n = nearest[i];
      if (n.distance > 1e29f) continue;
      const float w = 1 - smooth01((n.distance - n.halfWidth) / falloff);
      f->heights[i] = glm::mix(f->heights[i], n.height, w);
      f->worn[i] = std::max(f->worn[i], 1 - smooth01((n.distance - n.halfWidth) / kWornEdge));
      if (f->roadDistance.empty()) f->roadDistance.assign(res * res, 1e30f);
      f->roadDistance[i] = std::min(f->roadDistance[i], n.distance);
    }
  }
  return f;
}

std::shared_ptr<HeightField> HeightField::load(const std::filesystem::path& file, const std::string& name) {
  return fromDescription(readFile(file), name);
}

}  // namespace engine
