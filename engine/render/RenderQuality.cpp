#include "engine/render/RenderQuality.h"

#include "engine/platform/Prefs.h"

namespace engine {
namespace {

constexpr const char* kKey = "render.quality";

}  // namespace

RenderQuality RenderQuality::of(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return {level, 0.5f, 0.35f, 0.7f, 0.04f};
    case QualityLevel::Medium: return {level, 0.6f, 0.35f, 1.f, 0.08f};
    case QualityLevel::High: break;
  }
  return {QualityLevel::High, 0.75f, 1.f, 1.f, 0.12f};
}

QualityLevel RenderQuality::saved() {
  return parseQuality(Prefs::getString(kKey)).value_or(QualityLevel::Medium);
}

bool RenderQuality::save(QualityLevel level) { return Prefs::setString(kKey, qualityName(level)); }

const char* qualityName(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return "low";
    case QualityLevel::Medium: return "medium";
    case QualityLevel::High: return "high";
  }
  return "medium";
}

std::optional<QualityLevel> parseQuality(const std::string& name) {
  for (QualityLevel l : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
    if (name == qualityName(l)) return l;
  return std::nullopt;
}

QualityLevel nextQuality(QualityLevel level) {
  return level == QualityLevel::High ? QualityLevel::Low : QualityLevel(int(level) + 1);
}

}  // namespace engine
