// The promotion panel's 22 links, pressed as a player would.
#include <set>

#include "MenuDriver.h"
#include "game/foundations/BuildSettings.h"

namespace test {
namespace {

using Promotion = MenuDriver;

TEST_F(Promotion, EachTitleOpensItsOwnDistinctHttpsStorePage) {
  startMenu();
  ASSERT_TRUE(press("Canvas/MainMenuPanel/PromotionButton"));
  const game::BuildSettings& s = game::buildSettings();
  std::set<std::string> seen;
  for (int n = 1; n <= 22; ++n) {
    ASSERT_TRUE(press("Canvas/PromotionPanel/Title" + std::to_string(n)));
    const auto urls = eventsOf(events(), "url");
    ASSERT_EQ(urls.size(), 1u) << "title " << n;
    const std::string url = urls[0]["url"];
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    seen.insert(url);
    if (n == 18) {
      EXPECT_EQ(url, s.storeUrl) << "entry 18 is this game's own page";
    }
    if (n == 15) {
      EXPECT_EQ(url, s.otherTitleUrl) << "entry 15 is the main menu's other title";
    }
  }
  EXPECT_EQ(seen.size(), 22u);
  EXPECT_TRUE(active("Canvas/PromotionPanel")) << "the game keeps running where it was";
}

}  // namespace
}  // namespace test
