#include "engine/ui/EnabledList.h"

#include <unordered_map>

#include "engine/core/Runtime.h"

namespace engine {

std::vector<std::vector<std::uint32_t>> sceneOrderKeys(const std::vector<const SceneObject*>& objects) {
  const Runtime& rt = context().runtime();
  std::unordered_map<const SceneObject*, std::uint32_t> rootPlace;
  std::uint32_t place = 0;
  for (const auto* list : {&rt.roots(), &rt.persistentRoots()})
    for (const SceneObject* root : *list) rootPlace.emplace(root, place++);
  std::vector<std::vector<std::uint32_t>> keys;
  keys.reserve(objects.size());
  for (const SceneObject* o : objects) {
    std::vector<std::uint32_t> key;
    for (; o->parent(); o = o->parent()) key.push_back(std::uint32_t(o->siblingIndex()));
    const auto root = rootPlace.find(o);
    key.push_back(root == rootPlace.end() ? ~std::uint32_t(0) : root->second);
    std::reverse(key.begin(), key.end());
    keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace engine
