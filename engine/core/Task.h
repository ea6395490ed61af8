#pragma once
// Timed sequences: C++20 coroutines owned by one component. Every wait names its clock:
//   co_await engine::wait(1.0f);          // seconds of scaled game time
//   co_await engine::waitRealtime(0.5f);  // real seconds, whatever the time scale
//   co_await engine::nextFrame();         // the next frame's sequence phase
// Killing a task (its object deactivated or destroyed) destroys the frame, running destructors.
#include <coroutine>
#include <cstdint>

namespace engine {

class Task {
 public:
  struct promise_type {
    enum class Clock { Frame, Game, Real };
    Clock clock = Clock::Frame;
    double until = 0;
    std::int64_t afterFrame = 0;
    bool running = false;  // inside resume(): a kill must wait until it suspends
    bool killed = false;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { kill(); }

  bool done() const { return !handle_ || handle_.done(); }
  bool due() const;  // its wait is over
  void step();       // runs it to its next wait (or its end)
  void kill();

 private:
  explicit Task(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct WaitAwaiter {
  Task::promise_type::Clock clock;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter wait(float seconds) { return {Task::promise_type::Clock::Game, seconds}; }
inline WaitAwaiter waitRealtime(float seconds) { return {Task::promise_type::Clock::Real, seconds}; }
inline WaitAwaiter nextFrame() { return {Task::promise_type::Clock::Frame, 0.f}; }

}  // namespace engine
