#include "game/objectives/ParkingMarks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

void paint(engine::SceneObject& piece, const std::shared_ptr<engine::Material>& material) {
  if (auto* renderer = piece.getComponent<engine::MeshRenderer>()) renderer->setSharedMaterial(material);
  for (engine::SceneObject* part : piece.children()) paint(*part, material);
}

}  // namespace

void ParkingMarks::Start() {
  lit_ = 0;
  // The in-game panel holding the gauge is still off while the mission is introduced.
  engine::SceneObject* image = engine::context().runtime().findPath("ParkingImage");
  if (!image) return engine::log::warn("ParkingMarks: no \"ParkingImage\"");
  parkingImage = image->getComponent<engine::Image>();
}

void ParkingMarks::LateUpdate() {
  const engine::Image* image = parkingImage.get();
  if (!image || !marks) return;
  const int pieces = int(marks->childCount());
  // A hair over, so a gauge standing at exactly k / count lights its k-th piece.
  const int count = std::clamp(int(std::floor(image->fillAmount() * float(pieces) + 1e-3f)), 0, pieces);
  if (count != lit_) light(count);
}

void ParkingMarks::light(int count) {
  lit_ = count;
  for (std::size_t i = 0; i < marks->childCount(); ++i)
    paint(*marks->child(i), int(i) < count ? litMaterial : paintMaterial);
}

void ParkingMarks::validate(const ParkingMarks& place, engine::Problems& problems) {
  if (!place.marks) problems.add(place.gameObject(), "ParkingMarks.marks is not set");
  if (!place.paintMaterial || !place.litMaterial) problems.add(place.gameObject(), "ParkingMarks materials are not set");
}

void ParkingMarks::reflect(engine::TypeBuilder<ParkingMarks>& t) {
  SR_FIELD(t, marks);
  SR_FIELD(t, paintMaterial);
  SR_FIELD(t, litMaterial);
  SR_FIELD(t, parkingImage);
  t.readOnly("lit", &ParkingMarks::lit);
}

}  // namespace game
