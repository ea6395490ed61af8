#include "engine/render/MeshBatch.h"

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
  std::map<Key, std::pair<std::shared_ptr<Material>, std::shared_ptr<Mesh>>> merged;
  const glm::mat4 toBatch = glm::inverse(gameObject().localToWorld());
  for (MeshRenderer* r : renderers) {
    const SceneObject& o = r->gameObject();
    const vec3 at = o.position() - gameObject().position();
    const Key key{r->sharedMaterial().get(), r->castShadows, int(std::floor(at.x / regionSize)),
                  int(std::floor(at.z / regionSize))};
    auto& [material, mesh] = merged[key];
    if (!mesh) {
      material = r->sharedMaterial();
      mesh = std::make_shared<Mesh>();
    }
    mesh->append(*r->mesh, toBatch * o.localToWorld());
    r->setEnabled(false);
  }
  Runtime& rt = Runtime::current();
  for (auto& [key, batch] : merged) {
    MeshRenderer& r = rt.createObject("Batch", &gameObject()).addComponent<MeshRenderer>();
    r.mesh = batch.second;
    r.setSharedMaterial(batch.first);
    r.castShadows = std::get<1>(key);
  }
  batches_ = int(merged.size());
}

void MeshBatch::reflect(TypeBuilder<MeshBatch>& t) {
  t.field("regionSize", &MeshBatch::regionSize).readOnly("batches", &MeshBatch::batches);
}

}  // namespace engine
