#pragma once
// The 1280 × 720 reference screen of the widgets, scaled to fit a window and centred in it, so
// every widget keeps its place and proportions at any window size.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

namespace engine {

struct ScreenMapping {
  float scale = 1.f;
  vec2 offset{0.f};  // window pixels from the window's top left to the reference screen's

  static ScreenMapping fit(vec2 windowSize) {
    const float s = std::max(std::min(windowSize.x / kReferenceWidth, windowSize.y / kReferenceHeight), 1e-4f);
    return {s, (windowSize - vec2(kReferenceWidth, kReferenceHeight) * s) * 0.5f};
  }
  vec2 toWindow(vec2 reference) const { return offset + reference * scale; }
  vec2 windowSize() const { return offset * 2.f + vec2(kReferenceWidth, kReferenceHeight) * scale; }
  vec2 toReference(vec2 window) const { return (window - offset) / scale; }
};

}  // namespace engine
