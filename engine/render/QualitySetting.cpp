#include "engine/render/QualitySetting.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Text.h"

namespace engine {

void QualitySetting::Start() { show(); }

void QualitySetting::Next(int) {
  RenderQuality::save(nextQuality(RenderQuality::saved()));
  show();
}

void QualitySetting::show() {
  if (Text* label = gameObject().getComponentInChildren<Text>())
    label->text = std::string("Quality: ") + qualityName(RenderQuality::saved());
}

void QualitySetting::reflect(TypeBuilder<QualitySetting>& t) { t.method("Next", &QualitySetting::Next); }

}  // namespace engine
