#pragma once
// The promotion panel's links: each operation opens one promoted title's store page.
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class AdManager : public engine::Component {
  SR_COMPONENT(AdManager)
 public:
  static constexpr int kTitles = 22;
  static constexpr int kOwnStoreEntry = 18;   // this game's own store page
  static constexpr int kOtherTitleEntry = 15;  // the main menu's other-title link

  // The address of entry 1..22, from the build settings; "" for any other entry.
  static std::string address(int entry);

  void title1();
  void title2();
  void title3();
  void title4();
  void title5();
  void title6();
  void title7();
  void title8();
  void title9();
  void title10();
  void title11();
  void title12();
  void title13();
  void title14();
  void title15();
  void title16();
  void title17();
  void title18();
  void title19();
  void title20();
  void title21();
  void title22();

  static void reflect(engine::TypeBuilder<AdManager>& t);

 private:
  static void open(int entry);
};

}  // namespace game
