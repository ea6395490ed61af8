#pragma once
// How much the renderer draws: low, medium (the default) or high. Chosen on the settings panel or
// with --quality, kept in the store and applied on the next start.
#include <optional>
#include <string>

namespace engine {

enum class QualityLevel { Low, Medium, High };

// What a quality level asks of the renderer.
struct RenderQuality {
  QualityLevel level = QualityLevel::Medium;
  float resolutionScale = 1.f;  // of the 3D scene, upscaled to the window; the UI stays sharp
  // Times the sun's own shadow distance: the shadow map holds the casters that near the camera's
  // subject (truck, load, animals, the camp round them), fitted round them.
  float shadowReach = 1.f;
  float drawDistance = 1.f;      // times the scenery's draw and far-model distances
  float particleFill = 0.08f;    // screens' worth of particle pixels a frame, every layer counted

  static RenderQuality of(QualityLevel level);
  // The level kept in the store; medium when none is or it is unreadable.
  static QualityLevel saved();
  static bool save(QualityLevel level);
};

const char* qualityName(QualityLevel level);  // "low", "medium", "high"
std::optional<QualityLevel> parseQuality(const std::string& name);
// The next level up, high wrapping round to low: the settings panel's button steps through them.
QualityLevel nextQuality(QualityLevel level);

}  // namespace engine
