#include "engine/render/MeshBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

void renderersUnder(SceneObject& o, std::vector<MeshRenderer*>& out) {
  for (Component* c : o.components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c); r && r->enabled() && r->mesh) out.push_back(r);
  for (SceneObject* child : o.children())
    if (child->activeSelf()) renderersUnder(*child, out);
}

}  // namespace

void MeshBatch::Start() {
  std::vector<MeshRenderer*> renderers;
  for (SceneObject* child : gameObject().children())
    if (child->activeSelf()) renderersUnder(*child, renderers);
  // Material, shadows, region: what one merged mesh holds.
  using Key = std::tuple<Material*, bool, int, int>;
  struct Merged {
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh, far;  // far: the members' far models, or themselves where they have none
    bool anyFar = false;
    float drawDistance = 0.f;  // the farthest member's; 0 once one is seen at any distance
    bool unlimited = false;
  };
  std::map<Key, Merged> merged;
  const glm::mat4 toBatch = glm::inverse(gameObject().localToWorld());
  for (MeshRenderer* r : renderers) {
    const SceneObject& o = r->gameObject();
    const vec3 at = o.position() - gameObject().position();
    const Key key{r->sharedMaterial().get(), r->castShadows, int(std::floor(at.x / regionSize)),
                  int(std::floor(at.z / regionSize))};
    Merged& m = merged[key];
    if (!m.mesh) {
      m.material = r->sharedMaterial();
      m.mesh = std::make_shared<Mesh>();
      m.far = std::make_shared<Mesh>();
    }
    const glm::mat4 place = toBatch * o.localToWorld();
    m.mesh->append(*r->mesh, place);
    m.far->append(r->mesh->farModel ? *r->mesh->farModel : *r->mesh, place);
    m.anyFar = m.anyFar || r->mesh->farModel;
    m.unlimited = m.unlimited || r->drawDistance <= 0.f;
    m.drawDistance = std::max(m.drawDistance, r->drawDistance);
    r->setEnabled(false);
  }
  Runtime& rt = context().runtime();
  for (auto& [key, m] : merged) {
    MeshRenderer& r = rt.createObject("Batch", &gameObject()).addComponent<MeshRenderer>();
    r.mesh = m.mesh;
    r.setSharedMaterial(m.material);
    r.castShadows = std::get<1>(key);
    if (m.anyFar) {
      r.farMesh = m.far;
      r.farFrom = farFrom;
    }
    r.drawDistance = m.unlimited ? 0.f : m.drawDistance;
  }
  batches_ = int(merged.size());
}

void MeshBatch::reflect(TypeBuilder<MeshBatch>& t) {
  SR_FIELD(t, regionSize); SR_FIELD(t, farFrom); t.readOnly("batches", &MeshBatch::batches);
}

}  // namespace engine
