#pragma once
// One piece of the four-piece parking zone: the plane "Parking_Obj" (10 %) or a marker
// "Cube1".."Cube3" (30 % each). The plane's instance keeps the shared flags and amount.
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

class GameManager;

class Parking_Manager : public engine::Component {
  SR_COMPONENT(Parking_Manager)
 public:
  engine::Handle<engine::SceneObject> parkingImage;
  engine::Handle<engine::Image> parkingFillImage;
  engine::Handle<engine::Text> text;
  engine::Handle<Parking_Manager> plane;
  engine::Handle<Parking_Manager> cube1;
  engine::Handle<Parking_Manager> cube2;
  engine::Handle<Parking_Manager> cube3;
  bool isTrigger = false;
  bool col1 = false;
  bool col2 = false;
  bool col3 = false;
  bool col4 = false;
  int amount = 0;
  std::shared_ptr<engine::Sprite> greanTexture;
  std::shared_ptr<engine::Sprite> yallowTexture;
  engine::Handle<GameManager> gm;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void validate(const Parking_Manager& piece, engine::Problems& problems);
  static void reflect(engine::TypeBuilder<Parking_Manager>& t);

 private:
  void showProgress(const Parking_Manager& shared);
  void setLook(const std::shared_ptr<engine::Sprite>& texture);
  // The plane's flag that counts this piece, or null for an object of another name.
  bool* countedFlag(Parking_Manager& shared) const;
  int share() const;
};

}  // namespace game
