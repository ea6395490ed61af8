#pragma once
// The settings panel's quality button: each press steps low → medium → high → low, keeps the
// choice in the store for the next start and shows it on the button's label.
#include "engine/core/Reflection.h"

namespace engine {

class QualitySetting : public Component {
  SR_COMPONENT(QualitySetting)
 public:
  void Start() override;
  void Next(int);  // the button's operation; its argument is unused

  static void reflect(TypeBuilder<QualitySetting>& t);

 private:
  void show();
};

}  // namespace engine
