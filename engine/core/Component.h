#pragma once
// A component is attached to one scene object; behaviours are components with game code in the
// lifecycle hooks. The runtime calls the hooks in the frame order written above Runtime::frame.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {

class SceneObject;
class TypeInfo;
class Collider;   // physics
struct Collision;  // physics

class Component : public Entity {
 public:
  Component() : Entity(Kind::Component) {}
  virtual const TypeInfo& type() const = 0;

  SceneObject& gameObject() const { return *object_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lifecycle: Awake once when the object is first active; OnEnable/OnDisable with the enabled
  // state in an active hierarchy; Start before the first Update; OnDestroy when destroyed.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics events, after each fixed step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}

  // Timed sequences: run at once to their first wait, then from the frame's sequence phase.
  // They stop when the object goes inactive or is destroyed; disabling the component does not.
  void startCoroutine(Task task);
  void stopAllCoroutines();
  std::size_t runningCoroutines() const;

  // Delayed and repeating calls of a registered operation, by name, in scaled game time. They
  // live until the object is destroyed or they are cancelled.
  void invoke(const std::string& method, float delay);
  void invokeRepeating(const std::string& method, float delay, float every);
  void cancelInvoke();
  void cancelInvoke(const std::string& method);
  bool isInvoking(const std::string& method) const;

 private:
  friend class Runtime;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
  bool inLiveList_ = false;
  bool inTaskList_ = false;
  bool destroyQueued_ = false;
  std::vector<Task> tasks_;
};

}  // namespace engine
