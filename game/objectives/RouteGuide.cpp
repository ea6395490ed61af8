#include "game/objectives/RouteGuide.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/render/Terrain.h"
#include "game/objectives/CylinderScript.h"

namespace game {
namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

const vec4 kRoad{0.85f, 0.72f, 0.48f, 0.95f}, kWild{0.16f, 0.22f, 0.12f, 0.7f}, kTruck{1.f, 1.f, 1.f, 1.f},
    kMarker{1.f, 0.62f, 0.12f, 1.f}, kParking{0.3f, 0.9f, 0.35f, 1.f};

// Searches depth first and counts the root itself; the first match in child order wins, and null
// means none.
engine::SceneObject* descendantNamed(engine::SceneObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (engine::SceneObject* c : root.children())
    if (engine::SceneObject* found = descendantNamed(*c, name)) return found;
  return nullptr;
}

vec2 flat(vec3 v) { return vec2(v.x, v.z); }

// A disc of n corners round a point of the unit square.
engine::Drawing::Shape disc(vec2 centre, float radius, int corners, vec4 colour) {
  engine::Drawing::Shape s{{}, colour, 0.f};
  for (int k = 0; k < corners; ++k) {
    // The half step turns the disc so that it rests on a side: with four corners the first lies at
    // 45 degrees, giving an upright square rather than a diamond.
    const float a = 2.f * std::numbers::pi_v<float> * (float(k) + 0.5f) / float(corners);
    s.points.push_back(centre + radius * vec2(std::sin(a), -std::cos(a)));
  }
  return s;
}

// The map's picture of the ground: worn road and flat places light, the wild ground dark.
std::shared_ptr<engine::Sprite> groundPicture(const engine::HeightField& field) {
  const int n = field.resolution;
  std::vector<std::uint8_t> rgba(std::size_t(n * n * 4));
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      // The picture's top row comes from the field's last row: with n = 3, row 0 and column 1 read
      // sample 2 × 3 + 1 = 7.
      const std::size_t sample = std::size_t((n - 1 - row) * n + col);  // +Z up the map
      // A field with too few worn values, or none, is drawn as wild ground where they run out.
      const float worn = sample < field.worn.size() ? field.worn[sample] : 0.f;
      // Wear up to 0.25 is fully wild and from 0.75 fully road; 0.5 gives an even mix.
      const vec4 c = glm::mix(kWild, kRoad, std::clamp((worn - 0.25f) * 2.f, 0.f, 1.f));
      for (int k = 0; k < 4; ++k) rgba[std::size_t((row * n + col) * 4 + k)] = std::uint8_t(c[k] * 255.f + 0.5f);
    }
  return engine::Sprite::make(n, n, std::move(rgba));
}

}  // namespace

void RouteGuide::takeLevel(engine::SceneObject* level) {
  level_ = level;
  // A scene without level objects (a test ground) is one level of its own.
  std::vector<engine::SceneObject*> roots;
  if (level) roots.push_back(level);
  else
    for (engine::SceneObject* o : engine::context().runtime().roots()) roots.push_back(o);
  checkpoints_ = nullptr;
  parking_ = nullptr;
  for (engine::SceneObject* root : roots) {
    if (!checkpoints_) checkpoints_ = root->getComponentInChildren<CylinderScript>(true);
    if (!parking_) parking_ = descendantNamed(*root, "ParkingPlace");
  }
  if (!parking_ && level) parking_ = descendantNamed(*level, "Destination");
  lastReached_ = false;
  road_.clear();
  // The map covers the level's ground; without a terrain, the route's own extent.
  const engine::Terrain* terrain = nullptr;
  for (engine::SceneObject* root : roots)
    if (!terrain) terrain = root->getComponentInChildren<engine::Terrain>();
  auto* image = minimap ? minimap->gameObject().getComponent<engine::Image>() : nullptr;
  if (terrain && terrain->heightField) {
    mapOrigin_ = flat(terrain->gameObject().position());
    mapSize_ = terrain->heightField->size;
    if (image) image->sprite = groundPicture(*terrain->heightField);
    return;
  }
  if (image) image->sprite = engine::Sprite::solid(1, 1, kWild);
  if (auto* list = checkpoints_.get())
    for (const auto& marker : list->points)
      if (marker) road_.push_back(flat(marker->position()));
  if (parking_) road_.push_back(flat(parking_->position()));
  vec2 lo(1e9f), hi(-1e9f);
  for (vec2 p : road_) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const float side = road_.empty() ? 100.f : std::max(hi.x - lo.x, hi.y - lo.y) + 60.f;
  mapOrigin_ = road_.empty() ? vec2(-50.f) : (lo + hi) * 0.5f - vec2(side * 0.5f);
  mapSize_ = vec2(side);
}

vec2 RouteGuide::onMap(vec3 world) const {
  const vec2 u = (flat(world) - mapOrigin_) / mapSize_;
  // World z grows up the map while the map's y grows downward, hence the flip. Places beyond the
  // map stay visible at its edge: 1.4 becomes 0.98.
  return glm::clamp(vec2(u.x, 1.f - u.y), vec2(0.02f), vec2(0.98f));
}

void RouteGuide::drawMap(const engine::SceneObject& truck, const engine::SceneObject* marker) {
  if (!minimap) return;
  auto& shapes = minimap->shapes;
  // The shapes are built anew on each call, so without this they would pile up frame after frame.
  shapes.clear();
  if (road_.size() >= 2) {
    engine::Drawing::Shape line{{}, kRoad, 4.f};
    for (vec2 p : road_) line.points.push_back(onMap(vec3(p.x, 0.f, p.y)));
    shapes.push_back(line);
  }
  if (parking_) shapes.push_back(disc(onMap(parking_->position()), 0.05f, 4, kParking));
  if (marker && !lastReached_) shapes.push_back(disc(onMap(marker->position()), 0.045f, 10, kMarker));
  // The truck: a dart along its heading, as two convex halves either side of its spine.
  const vec2 at = onMap(truck.position());
  const vec3 f3 = truck.forward();
  // The heading gets the same flip as onMap. A truck pointing almost straight up or down has no
  // heading across the ground to normalize, so the dart then points up the map.
  const vec2 f = glm::length(flat(f3)) > 1e-4f ? glm::normalize(vec2(f3.x, -f3.z)) : vec2(0.f, -1.f);
  const vec2 side(-f.y, f.x), nose = at + f * 0.07f, notch = at - f * 0.015f;
  shapes.push_back({{nose, at - f * 0.04f + side * 0.045f, notch}, kTruck, 0.f});
  shapes.push_back({{nose, notch, at - f * 0.04f - side * 0.045f}, kTruck, 0.f});
}

void RouteGuide::Start() {
  // The arrow points up its rect: a head and a shaft, each convex.
  if (arrow && arrow->shapes.empty()) {
    arrow->shapes.push_back({{{0.5f, 0.05f}, {0.92f, 0.52f}, {0.08f, 0.52f}}, kMarker, 0.f});
    arrow->shapes.push_back({{{0.36f, 0.5f}, {0.64f, 0.5f}, {0.64f, 0.95f}, {0.36f, 0.95f}}, kMarker, 0.f});
  }
}

// The object found last time while it is still out and still so tagged, else the scene's first:
// one level and one truck are out at a time, so the walk over the whole scene is rarely needed.
static engine::SceneObject* tagged(const engine::Handle<engine::SceneObject>& last, std::string_view tag) {
  engine::SceneObject* o = last.get();
  if (o && o->activeInHierarchy() && o->tag() == tag) return o;
  return engine::context().runtime().findWithTag(tag);
}

void RouteGuide::LateUpdate() {
  engine::SceneObject* level = tagged(level_, "levelObj");
  if (level != level_.get() || !taken_) {
    takeLevel(level);
    taken_ = true;
  }
  engine::SceneObject* truck = tagged(truck_, "PlayerCar");
  truck_ = truck;
  CylinderScript* list = checkpoints_.get();
  const int n = list ? int(list->points.size()) : 0;
  engine::SceneObject* marker = list && list->i >= 0 && list->i < n ? list->points[std::size_t(list->i)].get() : nullptr;
  const bool shown = truck && (marker || parking_);
  if (arrow) arrow->gameObject().setActive(shown);
  if (distanceText) distanceText->gameObject().setActive(shown);
  if (!shown) return;

  if (marker && list->i == n - 1 &&
      glm::distance(flat(truck->position()), flat(marker->position())) < reachRadius)
    lastReached_ = true;
  const engine::SceneObject* goal = marker && !lastReached_ ? marker : parking_.get();
  if (!goal) goal = marker;
  target_ = goal->position();
  const vec2 toGoal = flat(target_) - flat(truck->position());
  const vec3 f = truck->forward(), r = truck->right();
  distance_ = glm::length(toGoal);
  bearing_ = distance_ > 1e-3f ? glm::degrees(std::atan2(glm::dot(toGoal, flat(r)), glm::dot(toGoal, flat(f)))) : 0.f;
  if (arrow) arrow->rotation = bearing_;
  if (distanceText) distanceText->text = std::to_string(int(std::lround(distance_))) + " m";
  drawMap(*truck, marker);
}

// The three parts are reported here, but at run time each is tested before use and the guide
// carries on with those it has.
void RouteGuide::validate(const RouteGuide& guide, engine::Problems& problems) {
  const engine::SceneObject& o = guide.gameObject();
  if (!guide.arrow) problems.add(o, "RouteGuide has no arrow Drawing");
  if (!guide.distanceText) problems.add(o, "RouteGuide has no distance Text");
  if (!guide.minimap) problems.add(o, "RouteGuide has no minimap Drawing");
}

void RouteGuide::reflect(engine::TypeBuilder<RouteGuide>& t) {
  SR_FIELD(t, arrow);
  SR_FIELD(t, distanceText);
  SR_FIELD(t, minimap);
  SR_FIELD(t, reachRadius);
  t.readOnly("target", &RouteGuide::target)
      .readOnly("bearing", &RouteGuide::bearing)
      .readOnly("distance", &RouteGuide::distance)
      .readOnly("towardParking", &RouteGuide::towardParking);
}

}  // namespace game
