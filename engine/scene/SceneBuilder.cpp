#include "engine/scene/SceneBuilder.h"

#include <cassert>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// nlohmann's "[json.exception.type_error.302] (/a/b) type must be string" as "file: /a/b: type must be string".
std::string describe(const std::string& file, const json::exception& e) {
  const std::string what = e.what();
  // Adding 3 skips "] (" and keeps the slash. Text without a path, where a search fails, goes
  // whole behind the file name.
  const std::size_t open = what.find("] (/"), close = what.find(") ", open);
  if (open == std::string::npos || close == std::string::npos) return file + ": " + what;
  return contentError(file, what.substr(open + 3, close - open - 3), what.substr(close + 2));
}

template <class F> SceneObject* firstInTree(SceneObject& o, const F& match) {
  if (match(o)) return &o;
  for (SceneObject* c : o.children())
    if (SceneObject* hit = firstInTree(*c, match)) return hit;
  return nullptr;
}

}  // namespace

SceneObject* findInRoots(const std::vector<SceneObject*>& roots, std::string_view path,
                         std::string_view firstRootName) {
  if (path.empty()) return nullptr;
  const auto rootName = [&](const SceneObject& r) -> std::string_view {
    return firstRootName.empty() ? std::string_view(r.name()) : firstRootName;
  };
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    // One root's whole subtree comes before the next root: with roots A, holding a child Door, and
    // Door, the path "Door" gives A's child.
    for (SceneObject* r : roots) {
      if (rootName(*r) == path) return r;
      for (SceneObject* c : r->children())
        if (SceneObject* hit = firstInTree(*c, [&](const SceneObject& o) { return o.name() == path; })) return hit;
    }
    return nullptr;
  }
  const std::string_view first = path.substr(0, slash);
  for (SceneObject* r : roots)
    if (rootName(*r) == first) return r->findChild(path.substr(slash + 1));
  return nullptr;
}

// Looks from the innermost template outwards: its own objects, then the enclosing scopes, then the
// context the builder was given. Null when none of them has the path.
SceneObject* SceneBuilder::Scope::resolve(const std::string& path) const {
  if (SceneObject* o = findInRoots(roots, path, rootName)) return o;
  return outer ? outer->resolve(path) : nullptr;
}

std::string SceneBuilder::Scope::pathOf(const SceneObject& object) const {
  std::string path = object.name();
  for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

SceneBuilder::SceneBuilder(const RefContext* outer, bool staged) : staged_(staged) {
  scopes_.emplace_back("", outer);
}

SceneObject& SceneBuilder::add(const ObjectDesc& desc, SceneObject* parent) {
  assert((!staged_ || !parent) && "a staged build has no live parent");
  return create(desc, parent, scopes_.front(), true);
}

SceneObject& SceneBuilder::addInstance(const Template& t, SceneObject* parent) {
  assert((!staged_ || !parent) && "a staged build has no live parent");
  return instance(t, nullptr, parent, scopes_.front(), true);
}

SceneObject& SceneBuilder::makeObject(const std::string& name, SceneObject* parent, bool top) {
  SceneObject& o = context().runtime().createObject(name, parent, staged_);
  if (top) {
    roots_.push_back(&o);
    scopes_.front().roots.push_back(&o);
    if (!staged_) {
      assert(!held_ && "a live build has one root");
      held_ = Handle<SceneObject>(&o);
      o.setActive(false);  // no Awake until every field is set
    }
  }
  return o;
}

void SceneBuilder::setActive(SceneObject& o, bool active) {
  // The held root must stay asleep, so its flag is kept for finish(). The last header wins: a
  // template root saying false under an instance saying true wakes.
  if (&o == held_.get()) heldActive_ = active;
  else o.setActive(active);
}

void SceneBuilder::applyHeader(SceneObject& o, const ObjectDesc& d) {
  // An absent value leaves the object as it is, which is how an instance keeps the parts of the
  // template's header it does not replace.
  if (d.name) o.setName(*d.name);
  if (d.tag) o.setTag(*d.tag);
  if (d.active) setActive(o, *d.active);
  if (d.position) o.setLocalPosition(*d.position);
  if (d.rotation) o.setLocalEulerAngles(*d.rotation);
  if (d.scale) o.setLocalScale(*d.scale);
}

SceneObject& SceneBuilder::create(const ObjectDesc& d, SceneObject* parent, Scope& scope, bool top) {
  if (d.instanceOf) return instance(*d.instanceOf, &d, parent, scope, top);
  SceneObject& o = makeObject(*d.name, parent, top);
  applyHeader(o, d);
  for (const ComponentDesc& c : d.components) {
    const TypeInfo* type = TypeRegistry::find(c.type);
    if (!type) throw SceneError(contentError(c.file, pointerTo(c.pointer, "type"), "unknown component type '" + c.type + "'"));
    if (!type->create)
      throw SceneError(contentError(c.file, pointerTo(c.pointer, "type"), "'" + c.type + "' cannot be added by name"));
    assignments_.push_back({Handle<Component>(&o.addComponent(*type)), &c, &scope});
  }
  for (const ObjectDesc& child : d.children) create(child, &o, scope, false);
  return o;
}

SceneObject& SceneBuilder::instance(const Template& t, const ObjectDesc* at, SceneObject* parent, Scope& outer,
                                    bool top) {
  Scope& inner = scopes_.emplace_back(t.rootName(), &outer);
  // If the template's root is itself an instance, this comes back here with a scope nested inside
  // `inner`, and both scopes hold the same root object.
  SceneObject& o = create(t.root(), parent, inner, top);
  inner.roots.push_back(&o);
  if (!at) return o;
  applyHeader(o, *at);
  for (const ComponentDesc& c : at->overrides) {
    Component* target = o.getComponent(c.type);
    if (!target)
      throw SceneError(contentError(c.file, c.pointer, "the root of " + t.path + " has no " + c.type + " component"));
    // Queued behind the template's own values, so a field the template sets to 2 and the override
    // to 5 ends at 5. The scope is `outer`, as override paths belong to the enclosing file.
    assignments_.push_back({Handle<Component>(target), &c, &outer});
  }
  return o;
}

void SceneBuilder::assign(const Assignment& a, bool strict) {
  Component* c = a.component.get();
  if (!c) return;  // a field setter destroyed it
  const TypeInfo& type = c->type();
  const ComponentDesc& d = *a.desc;
  const auto report = [&](std::string message) {
    if (strict) throw SceneError(message);
    log::error(message);
  };
  for (const auto& [key, value] : d.node->items()) {
    if (key != "type" && !type.field(key))
      report(contentError(d.file, pointerTo(d.pointer, key), type.name + " has no field '" + key + "'"));
  }
  for (const FieldInfo& f : type.fields) {  // in declaration order, whatever order the file has
    auto value = d.node->find(f.name);
    if (value == d.node->end()) continue;
    // json::exception is handled first because it is itself a std::exception. A SceneError thrown
    // by report() inside a handler leaves the whole try and is not caught by the handler below it.
    try {
      f.set(type.self(c), *value, *a.scope);
    } catch (const json::exception& e) {
      report(describe(d.file, e));  // diagnostics put the JSON path in the message
    } catch (const std::exception& e) {
      report(contentError(d.file, pointerTo(d.pointer, f.name), e.what()));
    }
  }
}

void SceneBuilder::setFields(bool strict) {
  for (const Assignment& a : assignments_) assign(a, strict);
}

void SceneBuilder::finish() {
  // A staged build holds nothing, so this does nothing there.
  if (held_) held_->setActive(heldActive_);
}

void SceneBuilder::abandon() {
  Runtime& rt = context().runtime();
  if (staged_)
    for (SceneObject* root : roots_) rt.discard(*root);
  else if (held_)
    rt.destroy(*held_);  // never woke: it goes at the end of the frame without a hook
  roots_.clear();
  assignments_.clear();
}

}  // namespace engine
