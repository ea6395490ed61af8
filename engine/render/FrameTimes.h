#pragma once
// Frame times of a run, and their percentiles (nearest rank), for the benchmark's report.
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

class FrameTimes {
 public:
  void add(float ms) { samples_.push_back(ms); }
  std::size_t count() const { return samples_.size(); }
  // The smallest time that p (0..1) of the frames took at most; 0 with no frames.
  float percentile(float p) const {
    if (samples_.empty()) return 0.f;
    std::vector<float> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = std::size_t(std::ceil(std::clamp(p, 0.f, 1.f) * float(sorted.size())));
    return sorted[rank == 0 ? 0 : rank - 1];
  }

 private:
  std::vector<float> samples_;
};

}  // namespace engine
