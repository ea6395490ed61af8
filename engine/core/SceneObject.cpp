#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace engine {

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (staged_) return;
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  if (active && parentActive) context().runtime().activateTree(*this);
  if (!active && activeInHierarchy_) context().runtime().deactivateTree(*this);
}

void SceneObject::setLocalPosition(vec3 p) { localPosition_ = p; touchTransform(); }
void SceneObject::setLocalRotation(quat q) { localRotation_ = glm::normalize(q); touchTransform(); }
void SceneObject::setLocalScale(vec3 s) { localScale_ = s; touchTransform(); }

glm::mat4 SceneObject::localToWorld() const {
  // A point is scaled first, then rotated, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1.f), localScale_);
  return parent_ ? parent_->localToWorld() * m : m;
}

vec3 SceneObject::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

quat SceneObject::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so for a rotated child of an unevenly scaled
// parent the result is an approximation.
vec3 SceneObject::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void SceneObject::setPosition(vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void SceneObject::setRotation(quat q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void SceneObject::setPositionAndRotation(vec3 p, quat q) {
  setPosition(p);
  setRotation(q);
}

vec3 SceneObject::transformPoint(vec3 local) const {
  return vec3(localToWorld() * vec4(local, 1.f));
}

vec3 SceneObject::inverseTransformPoint(vec3 world) const {
  return vec3(glm::inverse(localToWorld()) * vec4(world, 1.f));
}

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // an object cannot become its own descendant
  const vec3 worldPos = position();
  const quat worldRot = rotation();
  const vec3 worldScale = lossyScale();
  Runtime& rt = context().runtime();
  const bool wasActive = activeInHierarchy_;
  rt.unlink(*this);
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else if (!staged_) {
    (persistent_ ? rt.persistent_ : rt.roots_).push_back(this);
  }
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    const vec3 ps = newParent ? newParent->lossyScale() : vec3(1.f);
    setLocalScale(worldScale / ps);
  }
  touchTransform();
  if (staged_) return;
  const bool nowActive = activeSelf_ && (!newParent || newParent->activeInHierarchy_);
  if (nowActive && !wasActive) rt.activateTree(*this);
  if (!nowActive && wasActive) rt.deactivateTree(*this);
}

SceneObject* SceneObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
  // Takes the first child with the wanted name at each level and does not go back to try a later
  // sibling.
  const SceneObject* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : at->children_)
      if (c->name_ == part) { next = c; break; }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // The search is still at this object only when the path was empty.
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

std::size_t SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : context().runtime().roots();
  return std::size_t(std::find(list.begin(), list.end(), this) - list.begin());
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

Component& SceneObject::addComponent(const TypeInfo& type) {
  assert(type.create && "only concrete component types can be added by name");
  Component* c = type.create();
  attach(c);
  return *c;
}

// Compares the exact type name, so a base type's name does not find a derived component.
Component* SceneObject::getComponent(std::string_view typeName) const {
  for (Component* c : components_)
    if (c->type().name == typeName) return c;
  return nullptr;
}

const std::vector<Component*>& SceneObject::gatherTriggerStayListeners() const {
  stayListeners_.clear();
  for (Component* c : components_)
    if (c->type().hearsTriggerStay) stayListeners_.push_back(c);
  stayListenersVersion_ = componentsVersion_;
  return stayListeners_;
}

void SceneObject::attach(Component* component) {
  EntityTable::add(component);
  component->object_ = this;
  components_.push_back(component);
  touchComponents();
  if (!staged_ && activeInHierarchy_) {
    Runtime& rt = context().runtime();
    component->awoken_ = true;
    component->Awake();
    if (component->enabled_ && activeInHierarchy_) rt.deliverEnable(*component);
  }
}

}  // namespace engine
