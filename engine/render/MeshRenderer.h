#pragma once
// Draws a mesh at its object's transform while the object is active in the hierarchy.
#include <memory>

#include "engine/core/Mesh.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

namespace engine {

class MeshRenderer : public Component {
  SR_COMPONENT(MeshRenderer)
 public:
  std::shared_ptr<Mesh> mesh;
  bool castShadows = true;
  // Seen from farther than farFrom (metres to its bounding sphere), farMesh is drawn instead;
  // past drawDistance nothing is. 0: never.
  std::shared_ptr<Mesh> farMesh;
  float farFrom = 0.f, drawDistance = 0.f;

  // The material every renderer naming it shares.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy, made on first use, so a change shows on this renderer alone.
  Material& material();
  bool hasOwnMaterial() const { return ownsMaterial_; }

  void OnEnable() override;
  void OnDisable() override;

  static void reflect(TypeBuilder<MeshRenderer>& t);

 private:
  std::shared_ptr<Material> sharedMaterialField() const { return material_; }
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
