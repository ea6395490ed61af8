#include "game/promotion/AdManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/foundations/BuildSettings.h"

namespace game {

std::string AdManager::address(int entry) {
  const BuildSettings& s = game::buildSettings();
  if (entry == kOwnStoreEntry) return s.storeUrl;
  if (entry == kOtherTitleEntry) return s.otherTitleUrl;
  if (entry < 1 || entry > kTitles) return "";
  const auto index = std::size_t(entry - 1);
  return index < s.promotedTitles.size() ? s.promotedTitles[index].url : "";
}

void AdManager::open(int entry) {
  const std::string url = address(entry);
  if (url.empty()) return engine::log::error("AdManager: the build settings have no address for title ", entry);
  engine::Application::openUrl(url);
}

// Another entry needs three changes together: kTitles raised, a method here and its name in
// reflect. Without the first, address returns an empty string for it.
void AdManager::title1() { open(1); }
void AdManager::title2() { open(2); }
void AdManager::title3() { open(3); }
void AdManager::title4() { open(4); }
void AdManager::title5() { open(5); }
void AdManager::title6() { open(6); }
void AdManager::title7() { open(7); }
void AdManager::title8() { open(8); }
void AdManager::title9() { open(9); }
void AdManager::title10() { open(10); }
void AdManager::title11() { open(11); }
void AdManager::title12() { open(12); }
void AdManager::title13() { open(13); }
void AdManager::title14() { open(14); }
void AdManager::title15() { open(15); }
void AdManager::title16() { open(16); }
void AdManager::title17() { open(17); }
void AdManager::title18() { open(18); }
void AdManager::title19() { open(19); }
void AdManager::title20() { open(20); }
void AdManager::title21() { open(21); }
void AdManager::title22() { open(22); }

void AdManager::reflect(engine::TypeBuilder<AdManager>& t) {
  t.method("title1", &AdManager::title1).method("title2", &AdManager::title2).method("title3", &AdManager::title3);
  t.method("title4", &AdManager::title4).method("title5", &AdManager::title5).method("title6", &AdManager::title6);
  t.method("title7", &AdManager::title7).method("title8", &AdManager::title8).method("title9", &AdManager::title9);
  t.method("title10", &AdManager::title10).method("title11", &AdManager::title11);
  t.method("title12", &AdManager::title12).method("title13", &AdManager::title13);
  t.method("title14", &AdManager::title14).method("title15", &AdManager::title15);
  t.method("title16", &AdManager::title16).method("title17", &AdManager::title17);
  t.method("title18", &AdManager::title18).method("title19", &AdManager::title19);
  t.method("title20", &AdManager::title20).method("title21", &AdManager::title21);
  t.method("title22", &AdManager::title22);
}

}  // namespace game
