#pragma once
// An engine subsystem (physics, audio, scene loading, input) hooked into the frame loop.

namespace engine {

class System {
 public:
  virtual ~System() = default;
  virtual void beginFrame() {}             // before anything else of the frame
  virtual void fixedStep(float /*dt*/) {}  // after FixedUpdate, once per physics step
  virtual void lateFrame() {}              // after LateUpdate
  virtual void endFrame() {}               // after deferred destroys: a finished load swaps in
};

}  // namespace engine
