#include <gtest/gtest.h>

#include "engine/core/Events.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/ads/LocalAdService.h"
#include "game/foundations/AdService.h"
#include "game/foundations/BuildSettings.h"

using nlohmann::json;

namespace {

// Keeps the "ad" events in order. One with a "shown" field gets + or - after its name, so a
// refused interstitial reads "interstitial-".
std::vector<std::string> calls() {
  std::vector<std::string> out;
  for (const json& e : engine::events::take())
    if (e["kind"] == "ad") out.push_back(e["call"].get<std::string>() + (e.contains("shown") ? (e["shown"] ? "+" : "-") : ""));
  return out;
}

// Adding half a frame before truncating keeps a product just under a whole number from losing a
// frame: 2.9 s gives 174 frames.
void seconds(engine::Runtime& rt, float s) {
  for (int i = 0; i < int(s * 60 + 0.5f); ++i) rt.frame(1.f / 60);
}

class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.setContentRoot(SR_SOURCE_DIR "/content");
    engine::events::setRecording(true);
  }
  engine::Context ctx;
  engine::Runtime& rt = ctx.runtime();
};

TEST_F(Ads, AScriptedSequenceLeavesItsCallLog) {
  game::AdService& ads = game::adService();
  ads.initialise();
  ads.initialise();
  ads.showInterstitial();
  ads.showInterstitial();  // one is on screen already
  ads.showBanner(game::BannerPosition::Top);
  ads.hideBanner();
  EXPECT_TRUE(game::VideoAds::isSupported());
  game::VideoAds::initialise(game::buildSettings().videoGameId, false);
  game::VideoAds::show();  // not while a full-screen ad is up
  EXPECT_EQ(calls(), (std::vector<std::string>{"initialise", "initialise", "interstitial+", "interstitial-", "banner.show",
                                               "banner.hide", "video.init", "video.show-"}));
}

TEST_F(Ads, TheCloseButtonWorksAfterThreeRealSecondsEvenWhilePaused) {
  auto& ads = static_cast<game::LocalAdService&>(game::adService());
  ads.initialise();
  engine::Time::setTimeScale(0.0001f);
  ads.showInterstitial();
  auto* close = rt.findPath("AdService/Interstitial/Close")->getComponent<engine::Button>();
  seconds(rt, 2.9f);
  EXPECT_FALSE(close->press());
  seconds(rt, 0.2f);
  EXPECT_TRUE(close->press());
  EXPECT_FALSE(ads.interstitialShowing);
  ads.showInterstitial();
  seconds(rt, 1.1f);
  ads.showInterstitial();
  EXPECT_EQ(calls(), (std::vector<std::string>{"initialise", "interstitial+", "interstitial-", "interstitial+"}))
      << "the next ad is ready a second after the last one closed";
}

TEST_F(Ads, AVideoPlaysFiveSecondsOrUntilSkipped) {
  auto& ads = static_cast<game::LocalAdService&>(game::adService());
  ads.initialise();
  EXPECT_FALSE(game::VideoAds::isReady()) << "not before the video side is initialised";
  game::VideoAds::initialise("some other game", false);
  EXPECT_FALSE(game::VideoAds::isReady());
  game::VideoAds::initialise(game::buildSettings().videoGameId, false);
  ASSERT_TRUE(game::VideoAds::isReady());
  game::VideoAds::show();
  EXPECT_TRUE(ads.videoShowing);
  seconds(rt, 4.9f);
  EXPECT_TRUE(ads.videoShowing);
  seconds(rt, 0.2f);
  EXPECT_FALSE(ads.videoShowing);
  game::VideoAds::show();
  ads.SkipVideo();
  EXPECT_FALSE(ads.videoShowing);
}

TEST_F(Ads, TheServiceSurvivesSceneLoads) {
  game::AdService& first = game::adService();
  first.initialise();
  rt.replaceScene({}, 1);
  EXPECT_EQ(&game::adService(), &first);
  EXPECT_TRUE(static_cast<game::LocalAdService&>(first).initialised);
}

}  // namespace
