#pragma once
// A scene object: name, tag, active flag, a transform in a parent/children hierarchy, and its
// components. The runtime owns it; keep a Handle<SceneObject>, never a pointer, past a call.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class TypeInfo;

class SceneObject : public Entity {
 public:
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Transform. Local values are relative to the parent; world values to the scene.
  vec3 localPosition() const { return localPosition_; }
  quat localRotation() const { return localRotation_; }
  vec3 localScale() const { return localScale_; }
  void setLocalPosition(vec3 p);
  void setLocalRotation(quat q);
  void setLocalScale(vec3 s);
  vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }

  vec3 position() const;
  quat rotation() const;
  vec3 eulerAngles() const { return quatToEuler(rotation()); }
  vec3 lossyScale() const;
  void setPosition(vec3 p);
  void setRotation(quat q);
  void setEulerAngles(vec3 degrees) { setRotation(eulerToQuat(degrees)); }
  void setPositionAndRotation(vec3 p, quat q);
  glm::mat4 localToWorld() const;
  vec3 forward() const { return rotation() * kForward; }
  vec3 right() const { return rotation() * kRight; }
  vec3 up() const { return rotation() * kUp; }
  vec3 transformPoint(vec3 local) const;
  vec3 inverseTransformPoint(vec3 world) const;
  // Bumped by every change to this object's own transform (not its parents').
  std::uint32_t transformVersion() const { return transformVersion_; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  void setParent(SceneObject* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const;  // null when out of range
  const std::vector<SceneObject*>& children() const { return children_; }
  // A direct child by name, or a "/"-separated path of names below this object.
  SceneObject* findChild(std::string_view path) const;
  std::size_t siblingIndex() const;
  SceneObject& root();

  // Components.
  template <class T, class... A> T& addComponent(A&&... args) {
    T* c = new T(std::forward<A>(args)...);
    attach(c);
    return *c;
  }
  Component& addComponent(const TypeInfo& type);
  const std::vector<Component*>& components() const { return components_; }
  Component* getComponent(std::string_view typeName) const;
  // Bumped as components are added, removed, enabled or disabled: what caches them looks here.
  std::uint32_t componentsVersion() const { return componentsVersion_; }
  // Bumped with every object's componentsVersion.
  static std::uint64_t componentChanges() { return componentChanges_; }
  // Those with an OnTriggerStay of their own, in component order: every resting trigger stay of
  // every step asks, and most objects have none.
  const std::vector<Component*>& triggerStayListeners() const {
    return stayListenersVersion_ == componentsVersion_ ? stayListeners_ : gatherTriggerStayListeners();
  }
  template <class T> T* getComponent() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (SceneObject* child : children_)
      if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  bool persistent() const { return persistent_; }
  bool staged() const { return staged_; }

 private:
  friend class Runtime;
  friend class Component;
  SceneObject() : Entity(Kind::Object) {}
  void attach(Component* component);
  void touchTransform() { ++transformVersion_; }
  const std::vector<Component*>& gatherTriggerStayListeners() const;
  void touchComponents() {
    ++componentsVersion_;
    ++componentChanges_;
  }

  std::string name_, tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool staged_ = false;      // built but not yet woken (a scene being loaded, a template)
  bool persistent_ = false;  // survives scene loads
  bool destroyQueued_ = false;
  vec3 localPosition_{0.f};
  quat localRotation_{1.f, 0.f, 0.f, 0.f};
  vec3 localScale_{1.f};
  std::uint32_t transformVersion_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<Component*> components_;
  std::uint32_t componentsVersion_ = 0;
  mutable std::vector<Component*> stayListeners_;
  mutable std::uint32_t stayListenersVersion_ = ~0u;
  static inline std::uint64_t componentChanges_ = 0;
};

}  // namespace engine
