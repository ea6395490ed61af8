#pragma once
// Whether a model's triangles face out of its part: the volume they enclose (positive for a
// closed part wound outwards) and how many disagree with their vertex normals.
#include <glm/glm.hpp>

#include "engine/core/Mesh.h"

namespace test {

struct MeshShape {
  double volume = 0;
  int disagreeing = 0;
};

inline MeshShape shapeOf(const engine::Mesh& mesh) {
  MeshShape shape;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                    c = mesh.positions[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b - a, c - a);
    shape.volume += double(glm::dot(a, glm::cross(b, c))) / 6.0;
    if (glm::length(face) > 1e-6f && glm::dot(face, mesh.normals[mesh.indices[i]]) < 0.f) ++shape.disagreeing;
  }
  return shape;
}

}  // namespace test
