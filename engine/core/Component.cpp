#include "engine/core/Component.h"

#include "engine/core/Runtime.h"

namespace engine {

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) object_->touchComponents();
  if (!object_ || object_->staged() || !object_->activeInHierarchy() || !awoken_) return;
  Runtime& rt = context().runtime();
  if (enabled) rt.deliverEnable(*this);
  else rt.deliverDisable(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::startCoroutine(Task task) {
  if (task.done()) return;
  if (!object_ || !object_->activeInHierarchy()) return;  // an inactive object runs no sequences
  tasks_.push_back(std::move(task));
  context().runtime().trackTasks(*this);
  // Run to the first wait now; the vector may grow meanwhile, so step a moved-out copy's handle.
  tasks_.back().step();
}

void Component::stopAllCoroutines() {
  // The tasks leave the member before they are destroyed, so code run by their destructors finds
  // an empty list.
  std::vector<Task> dying = std::move(tasks_);
  tasks_.clear();
  dying.clear();
}

std::size_t Component::runningCoroutines() const {
  std::size_t n = 0;
  // Finished tasks can still sit in the list, so its size alone would count too many.
  for (const Task& t : tasks_) n += !t.done();
  return n;
}

void Component::invoke(const std::string& method, float delay) {
  context().runtime().schedule(*this, method, delay, -1.f);
}
void Component::invokeRepeating(const std::string& method, float delay, float every) {
  context().runtime().schedule(*this, method, delay, every < 0 ? 0.f : every);
}
void Component::cancelInvoke() { context().runtime().cancel(*this, nullptr); }
void Component::cancelInvoke(const std::string& method) { context().runtime().cancel(*this, &method); }
bool Component::isInvoking(const std::string& method) const {
  return context().runtime().invoking(*this, method);
}

}  // namespace engine
