#pragma once
// One asynchronous scene load, as the game polls it once a frame: its progress runs from 0 to
// 0.9 while the file is read and parsed, and reads 1 once the scene has been swapped in.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/scene/SceneFile.h"

namespace engine {

class SceneLoad {
 public:
  explicit SceneLoad(int buildIndex) : buildIndex_(buildIndex) {}

  // A load's progress once the scene is read and parsed: the swap comes at the end of that frame.
  static constexpr float kParsed = 0.9f;

  int buildIndex() const { return buildIndex_; }
  float progress() const { return done_ && !failed_ ? 1.f : progress_.load(); }
  bool isDone() const { return done_; }  // swapped in, or failed
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

  // While false, a parsed scene waits at kParsed rather than swapping in (a loading panel that holds).
  void setAllowActivation(bool allow) { allowActivation_ = allow; }
  bool allowActivation() const { return allowActivation_; }

 private:
  friend class SceneManager;
  void fail(std::string error);
  void succeed();

  const int buildIndex_;
  bool done_ = false, failed_ = false, allowActivation_ = true;  // main thread only
  std::string error_;
  // Shared with the worker thread.
  std::atomic<float> progress_{0.f};
  std::atomic<bool> cancel_{false}, parsed_{false};
  std::mutex mutex_;  // guards the two below
  std::optional<SceneFile> scene_;
  std::string parseError_;
};

}  // namespace engine
