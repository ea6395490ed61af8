#include "game/objectives/Parking_Manager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/GameManager.h"

namespace game {
namespace {

// These names are the pieces' identity: Start finds them by name, and countedFlag and share choose
// by it, so the scene's objects must be called exactly this.
constexpr const char* kPlane = "Parking_Obj";
constexpr const char* kMarkers[] = {"Cube1", "Cube2", "Cube3"};
// One plane and three markers make 10 + 3 × 30 = 100, which showProgress relies on for a full
// gauge.
constexpr int kPlaneShare = 10;
constexpr int kMarkerShare = 30;

engine::Handle<Parking_Manager> pieceNamed(const char* objectName) {
  engine::SceneObject* o = engine::context().runtime().find(objectName);
  Parking_Manager* piece = o ? o->getComponent<Parking_Manager>() : nullptr;
  if (!piece) engine::log::warn("Parking_Manager: no active \"", objectName, "\" with a Parking_Manager");
  return piece;
}

bool isTruck(const engine::Collider& other) { return other.gameObject().compareTag("Player"); }

}  // namespace

void Parking_Manager::Start() {
  plane = pieceNamed(kPlane);
  cube1 = pieceNamed(kMarkers[0]);
  cube2 = pieceNamed(kMarkers[1]);
  cube3 = pieceNamed(kMarkers[2]);
  engine::SceneObject* manager = engine::context().runtime().find("Game_Manager");
  gm = manager ? manager->getComponent<GameManager>() : nullptr;
  if (!gm) engine::log::warn("Parking_Manager: no active \"Game_Manager\" with a GameManager");
}

// Chooses by this piece's own name but returns an address inside the plane's instance, so writing
// through it changes the shared state.
bool* Parking_Manager::countedFlag(Parking_Manager& shared) const {
  const std::string& own = gameObject().name();
  if (own == kPlane) return &shared.col1;
  if (own == kMarkers[0]) return &shared.col2;
  if (own == kMarkers[1]) return &shared.col3;
  if (own == kMarkers[2]) return &shared.col4;
  return nullptr;
}

// Any name but the plane's gets the marker share; OnTriggerExit asks only after countedFlag has
// accepted the name.
int Parking_Manager::share() const { return gameObject().name() == kPlane ? kPlaneShare : kMarkerShare; }

// Reads the plane's amount but writes to this piece's own text and gauge: an amount of 40 gives
// "40%" and a fill of 0.4.
void Parking_Manager::showProgress(const Parking_Manager& shared) {
  if (text) text->text = std::to_string(shared.amount) + "%";
  if (parkingFillImage) parkingFillImage->setFillAmount(float(shared.amount) / 100.f);
}

void Parking_Manager::setLook(const std::shared_ptr<engine::Sprite>& texture) {
  // The plane shows its own look; a marker may be an empty volume under the post it marks.
  engine::MeshRenderer* renderer = gameObject().name() == kPlane ? gameObject().getComponent<engine::MeshRenderer>()
                                                                : gameObject().getComponentInParent<engine::MeshRenderer>();
  if (!renderer) {
    engine::log::warn("Parking_Manager: \"", gameObject().name(), "\" has no renderer to change the look of");
    return;
  }
  renderer->material().mainTexture = texture;  // this renderer's own copy: others keep theirs
}

void Parking_Manager::OnTriggerEnter(engine::Collider& other) {
  isTrigger = true;
  if (parkingImage && !parkingImage->activeSelf()) parkingImage->setActive(true);
  if (!isTruck(other)) return;
  if (!plane) return;  // told at Start
  Parking_Manager& shared = *plane;
  bool* counted = countedFlag(shared);
  // A piece already counted must not add its share again when another of the truck's colliders
  // enters; an object of another name has no flag and stops here too.
  if (!counted || *counted) return;
  // The flag's address tells which piece this is, with no second comparison of names.
  const bool isPlane = counted == &shared.col1;
  // The plane sets the amount rather than adding to it: a marker reached first loses its share.
  shared.amount = isPlane ? kPlaneShare : shared.amount + kMarkerShare;
  showProgress(shared);
  *counted = true;
  if (isPlane && gm) gm->UI_Sound(gm->parkingAudio);
  setLook(yallowTexture);
}

void Parking_Manager::OnTriggerExit(engine::Collider& other) {
  isTrigger = false;
  if (isTruck(other) && plane) {
    Parking_Manager& shared = *plane;
    bool* counted = countedFlag(shared);
    if (counted && *counted) {
      // Only a counted piece gives its share back, and its flag is then cleared, so a second exit
      // takes nothing more: from 100, leaving Cube1 gives 70.
      shared.amount -= share();
      showProgress(shared);
      *counted = false;
      if (counted == &shared.col1 && gm && gm->audioSource) gm->audioSource->Stop();
      setLook(greanTexture);
    }
  }
  // An empty link counts as not held, so a missing piece cannot keep the panel open.
  const auto held = [](const engine::Handle<Parking_Manager>& piece) { return piece && piece->isTrigger; };
  if (!held(plane) && !held(cube1) && !held(cube2) && !held(cube3)) {
    if (parkingImage) parkingImage->setActive(false);
    if (parkingFillImage) parkingFillImage->setFillAmount(0.f);
  }
}

void Parking_Manager::validate(const Parking_Manager& piece, engine::Problems& problems) {
  const std::string& own = piece.gameObject().name();
  if (own != kPlane && own != kMarkers[0] && own != kMarkers[1] && own != kMarkers[2])
    problems.add(piece.gameObject(), "Parking_Manager sits on an object not named Parking_Obj or Cube1..Cube3");
}

void Parking_Manager::reflect(engine::TypeBuilder<Parking_Manager>& t) {
  SR_FIELD(t, parkingImage, engine::required);
  SR_FIELD(t, parkingFillImage, engine::required);
  SR_FIELD(t, text, engine::required);
  SR_FIELD(t, plane);
  SR_FIELD(t, cube1);
  SR_FIELD(t, cube2);
  SR_FIELD(t, cube3);
  SR_FIELD(t, isTrigger);
  SR_FIELD(t, col1);
  SR_FIELD(t, col2);
  SR_FIELD(t, col3);
  SR_FIELD(t, col4);
  SR_FIELD(t, amount);
  SR_FIELD(t, greanTexture);
  SR_FIELD(t, yallowTexture);
  SR_FIELD(t, gm);
}

}  // namespace game
