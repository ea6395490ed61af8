#include "engine/core/Task.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Game time accumulates frame by frame; a wait of exactly 1 s must not slip a frame on rounding.
constexpr double kTimeSlack = 1e-6;

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("a timed sequence stopped on an exception: ", e.what());
  } catch (...) {
    log::error("a timed sequence stopped on an unknown exception");
  }
}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    kill();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

bool Task::due() const {
  if (done()) return false;
  const promise_type& p = handle_.promise();
  if (Time::frameCount() <= p.afterFrame) return false;
  switch (p.clock) {
    case promise_type::Clock::Frame: return true;
    case promise_type::Clock::Game: return Time::time() + kTimeSlack >= p.until;
    case promise_type::Clock::Real: return Time::unscaledTime() + kTimeSlack >= p.until;
  }
  return false;
}

void Task::step() {
  if (done()) return;
  Handle h = handle_;  // the wrapper may move or die while the body runs
  h.promise().running = true;
  h.resume();
  h.promise().running = false;
  if (h.promise().killed) h.destroy();  // killed from inside: its owner let go of it
}

void Task::kill() {
  if (!handle_) return;
  Handle h = std::exchange(handle_, {});
  if (h.promise().running) {
    h.promise().killed = true;  // step() destroys it once it suspends
  } else {
    h.destroy();
  }
}

void WaitAwaiter::await_suspend(Task::Handle handle) const noexcept {
  auto& p = handle.promise();
  p.clock = clock;
  p.afterFrame = Time::frameCount();
  p.until = (clock == Task::promise_type::Clock::Real ? Time::unscaledTime() : Time::time()) + seconds;
}

}  // namespace engine
