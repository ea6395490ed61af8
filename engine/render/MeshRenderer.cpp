#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::OnEnable() { RenderRegistry::meshRenderers().add(*this); }
void MeshRenderer::OnDisable() { RenderRegistry::meshRenderers().remove(*this); }

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // The next material() call copies afresh; a reference taken from an earlier one may no longer be
  // valid.
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    // With no material set a default one is made, so there is something to return.
    auto copy = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    copy->path = (material_ ? material_->path : std::string("default")) + " (instance)";
    material_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return *material_;
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  SR_FIELD(t, mesh); SR_FIELD(t, castShadows);
  SR_FIELD(t, farMesh); SR_FIELD(t, farFrom);
  SR_FIELD(t, drawDistance);
  t.property<std::shared_ptr<Material>>("material", &MeshRenderer::sharedMaterialField,
                                        &MeshRenderer::setSharedMaterial);
}

}  // namespace engine
