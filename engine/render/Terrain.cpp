#include "engine/render/Terrain.h"

#include <algorithm>

namespace engine {

const std::shared_ptr<Mesh>& Terrain::mesh() {
  if (builtFrom_ != heightField.get()) {
    builtFrom_ = heightField.get();
    mesh_ = heightField ? heightField->toMesh() : nullptr;
    if (mesh_) {
      const float lo = heightField->minHeight(), hi = heightField->maxHeight();
      mesh_->colors.resize(mesh_->positions.size());
      for (std::size_t i = 0; i < mesh_->positions.size(); ++i) {
        const float up = i < mesh_->normals.size() ? mesh_->normals[i].y : 1.f;
        const float h = hi > lo ? (mesh_->positions[i].y - lo) / (hi - lo) : 0.f;
        // Flat low ground is grass; the flattest spots (roads, camps) dirt; steep sides rock.
        vec3 c = glm::mix(grassColor, dirtColor, std::clamp((up - 0.985f) * 60.f, 0.f, 1.f) * (1.f - h));
        c = glm::mix(c, rockColor, std::clamp((0.86f - up) * 6.f, 0.f, 1.f));
        mesh_->colors[i] = vec4(c * (0.92f + 0.16f * h), 1.f);
      }
    }
  }
  return mesh_;
}

void Terrain::reflect(TypeBuilder<Terrain>& t) {
  t.field("heightField", &Terrain::heightField).field("material", &Terrain::material);
  t.field("grassColor", &Terrain::grassColor).field("dirtColor", &Terrain::dirtColor).field("rockColor", &Terrain::rockColor);
}

}  // namespace engine
