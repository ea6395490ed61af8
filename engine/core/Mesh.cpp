/*
 * Makes triangle meshes and terrain grids on the CPU, from code or from JSON text. The primitives
 * and toMesh wind their triangles so that cross(b - a, c - a) points outwards, the rule
 * recomputeNormals depends on. Terrain takes two stages: fromDescription turns noise, flats and
 * paths into a grid of heights, then heightAt, normalAt and toMesh read that grid through sample.
 */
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
  // Two samples are the least that leave a step between them; the steps divide by resolution - 1.
  if (f->resolution < 2 || f->resolution > 4097) throw std::runtime_error(name + ": resolution must be 2 to 4097");
  const auto s = j.value("size", std::vector<float>{400.f, 400.f});
  if (s.size() != 2 || s[0] <= 0 || s[1] <= 0) throw std::runtime_error(name + ": size must be two positive numbers");
  f->size = {s[0], s[1]};
  const float amplitude = j.value("amplitude", 0.f), frequency = j.value("frequency", 0.01f), base = j.value("base", 0.f);
  // At least one octave, or the sum of amplitudes that divides the noise would be zero.
  const int octaves = std::clamp(j.value("octaves", 4), 1, 10);
  const auto seed = j.value("seed", 1u);
  const auto res = std::size_t(f->resolution);
  f->heights.resize(res * res);
  f->worn.resize(res * res);
  // Worn ground ends within a few metres of a road's edge or a flat place's rim.
  constexpr float kWornEdge = 3.f;
  const float stepX = f->size.x / float(res - 1), stepZ = f->size.y / float(res - 1);
  // Read once, not for every sample: a copy of the JSON per sample takes minutes at 4097.
  struct Flat {
    vec2 center;
    float radius, falloff, height, reach;
  };
  struct Path {
    std::vector<vec3> points;
    float width, falloff;
    vec2 low, high;                   // the points' bounds, grown by the reach of the road's pull and wear
    std::vector<vec4> segmentBounds;  // the same for each segment: (low x, low z, high x, high z)
  };
  std::vector<Flat> flats;
  for (const auto& flat : j.value("flats", nlohmann::json::array())) {
    const auto c = flat.at("center").get<std::vector<float>>();
    Flat f{vec2(c.at(0), c.at(1)), flat.value("radius", 10.f), flat.value("falloff", 10.f), flat.value("height", base), 0.f};
    // Beyond this distance both the pull and the wear are zero, so skipping a sample changes
    // nothing. Radius 20 with falloff 15 reaches 35, but with falloff 1 it reaches 23 because of
    // the worn edge. It is kept from going negative because it is compared squared.
    f.reach = std::max(0.f, f.radius + std::max({0.01f, f.falloff, kWornEdge}));
    flats.push_back(f);
  }
  std::vector<Path> paths;
  for (const auto& path : j.value("paths", nlohmann::json::array())) {
    // The bounds start inside out, so the first point sets both; a path without points stays that
    // way and no sample falls within it.
    Path p{{}, path.value("width", 8.f), path.value("falloff", 10.f), vec2(1e30f), vec2(-1e30f), {}};
    for (const auto& pt : path.at("points").get<std::vector<std::vector<float>>>()) {
      p.points.push_back(vec3(pt.at(0), pt.at(1), pt.at(2)));
      p.low = glm::min(p.low, vec2(pt[0], pt[2]));
      p.high = glm::max(p.high, vec2(pt[0], pt[2]));
    }
    // The width is the full road, so half of it counts from the centre line: width 8 and falloff
    // 10 reach 14 m.
    const float reach = p.width / 2 + std::max({std::max(0.01f, p.falloff), kWornEdge});
    p.low -= reach;
    p.high += reach;
    for (std::size_t i = 0; i + 1 < p.points.size(); ++i) {
      const vec3 a = p.points[i], b = p.points[i + 1];
      p.segmentBounds.push_back(vec4(std::min(a.x, b.x) - reach, std::min(a.z, b.z) - reach,
                                     std::max(a.x, b.x) + reach, std::max(a.z, b.z) + reach));
    }
    paths.push_back(std::move(p));
  }
  for (std::size_t iz = 0; iz < res; ++iz)
    for (std::size_t ix = 0; ix < res; ++ix) {
      const float x = float(ix) * stepX, z = float(iz) * stepZ;
      float h = 0, amp = 1, freq = frequency, norm = 0;
      for (int o = 0; o < octaves; ++o) {
        // Each octave has its own seed, so the layers do not repeat one another's pattern.
        h += amp * valueNoise(x * freq, z * freq, seed + std::uint32_t(o));
        norm += amp;
        amp *= 0.5f;
        freq *= 2.f;
      }
      // Dividing by the summed amplitudes, 1.875 for four octaves, keeps the ground within about
      // amplitude of base whatever the octave count.
      float height = base + amplitude * h / norm, worn = 0.f;
      // Flat places (camps, parking) and paths (roads) pull the ground to their own height.
      for (const Flat& flat : flats) {
        const vec2 off = vec2(x, z) - flat.center;
        if (glm::dot(off, off) > flat.reach * flat.reach) continue;  // neither pulled nor worn
        const float d = glm::distance(vec2(x, z), flat.center);
        // Full pull inside the radius, none from radius + falloff: with 20 and 15, a sample at
        // 27.5 m gets half. The 0.01 floor avoids dividing by zero for a sharp rim.
        const float w = 1 - smooth01((d - flat.radius) / std::max(0.01f, flat.falloff));
        height = glm::mix(height, flat.height, w);
        // The maximum, so that overlapping places never lessen each other's wear.
        worn = std::max(worn, 1 - smooth01((d - flat.radius) / kWornEdge));
      }
      for (const Path& path : paths) {
        if (x < path.low.x || z < path.low.y || x > path.high.x || z > path.high.y) continue;  // out of its reach
        const auto& pts = path.points;
        // If no segment is in reach, best stays huge, both weights below come out as 0 and the
        // ground is unchanged.
        float best = 1e30f, roadHeight = height;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
          // A segment out of reach cannot be the nearest one that pulls or wears the ground.
          const vec4& bounds = path.segmentBounds[i];
          if (x < bounds.x || z < bounds.y || x > bounds.z || z > bounds.w) continue;
          const vec2 a{pts[i].x, pts[i].z}, b{pts[i + 1].x, pts[i + 1].z};
          const vec2 ab = b - a;
          // How far along the segment the nearest point lies, held to its ends. From (0, 0) to
          // (10, 0), the sample (4, 3) gives 40 / 100 = 0.4 and a distance of 3. Two equal points
          // give 0 instead of 0 / 0.
          const float t = glm::dot(ab, ab) > 0 ? clamp01(glm::dot(vec2(x, z) - a, ab) / glm::dot(ab, ab)) : 0.f;
          const float d = glm::distance(vec2(x, z), a + t * ab);
          if (d < best) {
            best = d;
            roadHeight = glm::mix(pts[i].y, pts[i + 1].y, t);
          }
        }
        // Blended once, after the search, so that neighbouring segments do not pull twice at a
        // bend. Paths come after flats, so a road crossing a flat keeps its own height.
        const float w = 1 - smooth01((best - path.width / 2) / std::max(0.01f, path.falloff));
        height = glm::mix(height, roadHeight, w);
        worn = std::max(worn, 1 - smooth01((best - path.width / 2) / kWornEdge));
      }
      f->heights[iz * res + ix] = height;
      f->worn[iz * res + ix] = worn;
    }
  return f;
}

std::shared_ptr<HeightField> HeightField::load(const std::filesystem::path& file, const std::string& name) {
  return fromDescription(readFile(file), name);
}

}  // namespace engine
