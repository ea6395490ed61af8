#pragma once
// Turns parsed objects into scene objects on the main thread: first every object and component
// of the build, then every field, so that a reference may point forward. Nothing wakes here:
// a staged build waits for Runtime::replaceScene; a live build is held inactive until finish().
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"

namespace engine {

// The first object a path names among `roots`, by the rules of Runtime::findPath. A non-empty
// `firstRootName` stands in for the name of a lone root (a template's own name for its root).
SceneObject* findInRoots(const std::vector<SceneObject*>& roots, std::string_view path,
                         std::string_view firstRootName = {});

class SceneBuilder {
 public:
  // `outer` resolves the paths that name nothing built here; `staged` builds a scene to swap in.
  SceneBuilder(const RefContext* outer, bool staged);
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // A root of the build (under `parent` for a live build). Throws SceneError.
  SceneObject& add(const ObjectDesc& desc, SceneObject* parent = nullptr);
  SceneObject& addInstance(const Template& t, SceneObject* parent = nullptr);

  // Sets every field in build order. Strict: the first bad value throws SceneError. Lenient: each
  // bad value is logged and its field keeps its default.
  void setFields(bool strict);
  // A live build wakes (Awake, OnEnable), with the active flag its content gave the root.
  void finish();
  // Throws away what was built: staged objects are discarded, live ones destroyed.
  void abandon();

  const std::vector<SceneObject*>& roots() const { return roots_; }

 private:
  struct Scope final : RefContext {
    Scope(std::string rootName, const RefContext* outer) : rootName(std::move(rootName)), outer(outer) {}
    SceneObject* resolve(const std::string& path) const override;
    std::string pathOf(const SceneObject& object) const override;
    std::vector<SceneObject*> roots;
    std::string rootName;  // a template's root name as its file gives it; empty for the scene
    const RefContext* outer;
  };
  struct Assignment {
    Handle<Component> component;
    const ComponentDesc* desc;
    const Scope* scope;
  };

  SceneObject& create(const ObjectDesc& d, SceneObject* parent, Scope& scope, bool top);
  SceneObject& instance(const Template& t, const ObjectDesc* at, SceneObject* parent, Scope& outer, bool top);
  SceneObject& makeObject(const std::string& name, SceneObject* parent, bool top);
  void applyHeader(SceneObject& o, const ObjectDesc& d);
  void setActive(SceneObject& o, bool active);
  void assign(const Assignment& a, bool strict);

  bool staged_;
  std::deque<Scope> scopes_;  // stable addresses: assignments point at them
  std::vector<Assignment> assignments_;
  std::vector<SceneObject*> roots_;
  Handle<SceneObject> held_;  // a live build's root, inactive until finish()
  bool heldActive_ = true;
};

}  // namespace engine
