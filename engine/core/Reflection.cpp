#include "engine/core/Reflection.h"

#include <cassert>

namespace engine {
namespace {
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
  // Created on first use, so types can register during static initialisation. It holds bare
  // pointers, so each TypeInfo must outlive it.
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

void Problems::add(const SceneObject& where, const std::string& what) {
  std::string path = where.name();
  for (const SceneObject* p = where.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  lines_.push_back(path + ": " + what);
}

void validateComponent(Component& c, Problems& problems) {
  const TypeInfo& type = c.type();
  for (const FieldInfo& f : type.fields) {
    if (!f.unset) continue;
    for (const std::string& at : f.unset(type.self(&c)))
      problems.add(c.gameObject(), type.name + "." + f.name + at + f.note + " is not set");
  }
  if (type.validate) type.validate(c, problems);
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
  for (const MethodInfo& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

void TypeRegistry::add(const TypeInfo& type) {
  // Adding the same table twice is harmless; emplace keeps the first entry for a name.
  auto [it, inserted] = registry().emplace(type.name, &type);
  assert((inserted || it->second == &type) && "two component types share a name");
  (void)it;
  (void)inserted;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, type] : registry()) out.push_back(type);
  return out;
}

}  // namespace engine
