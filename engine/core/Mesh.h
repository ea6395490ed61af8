#pragma once
// CPU-side geometry shared by drawing, physics and navigation: triangles with normals, uvs and
// vertex colours. Unit primitives are registered under "builtin/..." names; our own meshes are
// JSON files (see Mesh::load) or built in code and put into Assets.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh : public Asset {
 public:
  std::vector<vec3> positions;
  std::vector<vec3> normals;
  std::vector<vec2> uvs;
  std::vector<vec4> colors;  // empty: white
  std::vector<std::uint32_t> indices;  // triangles a, b, c with cross(b - a, c - a) pointing out of the front
  // Optional: the index list in consecutive pieces, each with its own bounding sphere, so that a
  // renderer can treat a large mesh's pieces apart (the terrain's, for shadows).
  struct Part {
    std::uint32_t firstIndex = 0, indexCount = 0;
    vec3 center{0.f};
    float radius = 0.f;
  };
  std::vector<Part> parts;
  std::shared_ptr<Mesh> farModel;  // optional: a cheaper stand-in for when it is seen from afar

  std::size_t triangleCount() const { return indices.size() / 3; }
  vec3 boundsMin() const;
  vec3 boundsMax() const;
  void recomputeNormals();  // flat-ish: averaged per shared vertex
  // Appends another mesh moved by a transform, with one colour for its vertices.
  void append(const Mesh& other, const glm::mat4& transform, vec4 color = vec4(1.f));

  // Unit primitives centred on the origin: a 1 m box, a cylinder and capsule of radius 0.5 and
  // height 1 along Y, a sphere of radius 0.5, a 1 m plane facing up.
  static std::shared_ptr<Mesh> box(vec3 size = vec3(1.f));
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.f, int segments = 16);
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int rings = 8, int segments = 16);
  static std::shared_ptr<Mesh> plane(float width = 1.f, float depth = 1.f);
  static void registerBuiltins();  // "builtin/box", "builtin/cylinder", "builtin/sphere", "builtin/plane"

  // {"positions":[x,y,z,...], "indices":[...], "colors":[r,g,b,a,...]?, "uvs":[u,v,...]?}
  static std::shared_ptr<Mesh> load(const std::filesystem::path& file, const std::string& name);
};

// A terrain's heights on a square grid, made from a JSON description so that levels stay small
// and every machine builds the same ground:
//   {"resolution": 129, "size": [400, 400], "amplitude": 12, "frequency": 0.012, "octaves": 4,
//    "seed": 3, "base": 0,
//    "hills": [{"center": [x, z], "radius": 60, "height": 20}],
//    "rises": [{"min": [x, z], "max": [x, z], "height": 25, "falloff": 40}],
//    "flats": [{"center": [x, z], "radius": 20, "falloff": 15, "height": 2}],
//    "paths": [{"points": [[x, y, z] or [x, y, z, width], ...], "width": 8, "falloff": 10}]}
// applied in that order: noise, hills added, ground rising outside the rises' rectangles, then
// flats and roads pulling it to their heights. tools/levelgen/ground.py evaluates the same.
// Local coordinates run from (0, 0) to size on X and Z; heights are Y in metres.
class HeightField : public Asset {
 public:
  int resolution = 2;  // samples per side
  vec2 size{1.f};
  std::vector<float> heights;  // resolution × resolution, row by row along +Z
  // How much each sample is worn ground, 0 (wild) to 1: the roads and flat places, for drawing.
  std::vector<float> worn;
  // Metres from each sample to the nearest road's centre line, for drawing its wheel tracks;
  // empty without roads, and a great distance far from them.
  std::vector<float> roadDistance;

  float sample(int ix, int iz) const;
  float heightAt(float x, float z) const;  // bilinear, clamped to the grid
  vec3 normalAt(float x, float z) const;
  float minHeight() const;
  float maxHeight() const;
  std::shared_ptr<Mesh> toMesh() const;

  static std::shared_ptr<HeightField> fromDescription(const std::string& json, const std::string& name);
  static std::shared_ptr<HeightField> load(const std::filesystem::path& file, const std::string& name);
};

}  // namespace engine
