#pragma once
// Game time (scaled) and real time. The runtime's frame loop advances it; everything reads it.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;  // one physics step, in scaled game time
  static constexpr int maxStepsPerFrame = 8;

  static double time() { return time_; }                  // scaled seconds since start
  static double unscaledTime() { return unscaledTime_; }  // real seconds since start
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  static std::int64_t frameCount() { return frame_; }
  static bool inFixedStep() { return inFixedStep_; }
  static std::int64_t droppedSteps() { return droppedSteps_; }
  // The scaled time gathered towards the next physics step, as a fraction of a step: bodies are
  // drawn that far between their last two steps.
  static float stepFraction() { return float(stepAccumulator_ / fixedDeltaTime); }

 private:
  friend class Runtime;
  static inline double time_ = 0, unscaledTime_ = 0;
  static inline double stepAccumulator_ = 0;  // the one accumulator of physics steps
  static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  static inline std::int64_t frame_ = 0, droppedSteps_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
