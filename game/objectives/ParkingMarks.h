#pragma once
// The parking place's edge markings light up piece by piece as the parking gauge fills: of the
// pieces under `marks`, in order from the entrance, the first fill × count are lit (every piece's
// renderers take `litMaterial`), the rest keep their paint.
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace game {

class ParkingMarks : public engine::Component {
  SR_COMPONENT(ParkingMarks)
 public:
  engine::Handle<engine::SceneObject> marks;
  std::shared_ptr<engine::Material> paintMaterial;
  std::shared_ptr<engine::Material> litMaterial;
  engine::Handle<engine::Image> parkingImage;  // "ParkingImage", found at start

  int lit() const { return lit_; }

  void Start() override;
  void LateUpdate() override;

  static void validate(const ParkingMarks& place, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<ParkingMarks>& t);

 private:
  void light(int count);
  int lit_ = 0;
};

}  // namespace game
