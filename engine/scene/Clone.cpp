#include <charconv>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Instantiate.h"

namespace engine {
namespace {

// References travel as entity ids rather than paths: names in a scene need not be unique.
class CloneRefs final : public RefContext {
 public:
  std::unordered_map<EntityId, SceneObject*> copies;  // original → copy

  // Index and generation make up the token, as in "#12:3".
  std::string pathOf(const SceneObject& o) const override {
    return "#" + std::to_string(o.id().index) + ":" + std::to_string(o.id().generation);
  }
  // Skips the '#' and accepts the token only if both numbers use it up. A reference inside the
  // cloned tree leads to the copy, while one to an outside object stays on that object.
  SceneObject* resolve(const std::string& token) const override {
    EntityId id;
    const char* p = token.data() + 1;
    const char* end = token.data() + token.size();
    auto [colon, e1] = std::from_chars(p, end, id.index);
    if (e1 != std::errc() || colon == end) return nullptr;
    auto [last, e2] = std::from_chars(colon + 1, end, id.generation);
    if (e2 != std::errc() || last != end) return nullptr;
    if (auto hit = copies.find(id); hit != copies.end()) return hit->second;
    return dynamic_cast<SceneObject*>(EntityTable::lookup(id));
  }
};

struct Pair {
  // Handles, because setting fields may destroy components; the field pass skips a pair that has
  // lost either side.
  Handle<Component> original, copy;
};

void copyTree(const SceneObject& from, SceneObject& to, CloneRefs& refs, std::vector<Pair>& pairs) {
  Runtime& rt = context().runtime();
  refs.copies[from.id()] = &to;
  to.setTag(from.tag());
  to.setLocalScale(from.localScale());
  for (Component* c : from.components()) {
    const TypeInfo& type = c->type();
    if (!type.create) {
      log::error("clone ", rt.pathOf(from), ": ", type.name, " cannot be copied by name; left out");
      continue;
    }
    pairs.push_back({Handle<Component>(c), Handle<Component>(&to.addComponent(type))});
  }
  const std::vector<SceneObject*> children = from.children();
  for (SceneObject* child : children) {
    SceneObject& copy = rt.createObject(child->name(), &to);
    copy.setActive(child->activeSelf());
    copy.setLocalPosition(child->localPosition());
    copy.setLocalRotation(child->localRotation());
    copyTree(*child, copy, refs, pairs);
  }
}

}  // namespace

SceneObject& clone(const SceneObject& original, vec3 position, quat rotation, SceneObject* parent) {
  Runtime& rt = context().runtime();
  SceneObject& root = rt.createObject(original.name());
  root.setActive(false);  // no Awake until every field is copied
  CloneRefs refs;
  std::vector<Pair> pairs;
  copyTree(original, root, refs, pairs);
  root.setParent(parent, false);  // only now: the parent may lie inside the original
  root.setPositionAndRotation(position, rotation);
  for (const Pair& p : pairs) {
    if (!p.original || !p.copy) continue;
    const TypeInfo& type = p.original->type();
    for (const FieldInfo& f : type.fields) {
      if (f.readOnly) continue;
      try {
        f.set(type.self(p.copy.get()), f.get(type.self(p.original.get()), refs), refs);
      } catch (const std::exception& e) {
        log::error("clone ", rt.pathOf(original), ": ", type.name, ".", f.name, ": ", e.what());
      }
    }
  }
  root.setActive(original.activeSelf());
  return root;
}

}  // namespace engine
