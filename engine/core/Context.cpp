#include "engine/core/Context.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Runtime.h"

namespace engine {

Context::Context() {
  assert(!current_ && "one context at a time");
  current_ = this;
  runtime_ = new Runtime();
}

Context::~Context() {
  delete runtime_;  // its components' OnDisable and OnDestroy still reach everything here
  runtime_ = nullptr;
  current_ = nullptr;  // what follows runs with no context, as after the game
  while (!owned_.empty()) owned_.pop_back();
}

std::size_t Context::newSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Context::join(System& system) { runtime_->addSystem(system); }

void Context::leave(System& system) { runtime_->removeSystem(system); }

void Context::forget(void* piece) {
  if (store_ == piece) store_ = nullptr;
  std::replace(slots_.begin(), slots_.end(), piece, static_cast<void*>(nullptr));
  const auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == piece; });
  assert(it != owned_.end() && "a piece this context owns");
  if (it != owned_.end()) owned_.erase(it);
}

}  // namespace engine
