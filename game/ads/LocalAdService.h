#pragma once
// Our own advertising service: no network. A full-screen ad is a card promoting another of the
// studio's titles, with a close button that can be pressed after 3 s; the banner is a strip at
// the top; a video is a 5-second card the player may skip. Cards run in real time, so an ad
// shown while the game is paused counts down all the same. Every call is recorded as an "ad"
// event for the automation driver.
#include "engine/core/Reflection.h"
#include "game/foundations/AdService.h"

namespace game {

class LocalAdService : public engine::Component, public AdService {
  SR_COMPONENT(LocalAdService)
 public:
  static constexpr float kCloseDelay = 3.f;   // real seconds before the close button works
  static constexpr float kReloadTime = 1.f;   // real seconds until the next full-screen ad is ready
  static constexpr float kVideoLength = 5.f;  // real seconds

  bool initialised = false;
  bool interstitialShowing = false;
  bool bannerShowing = false;
  bool videoShowing = false;
  bool videoInitialised = false;  // the video side, initialised with this game's identifier
  int nextTitle = 0;  // the promoted titles take turns
  double readyAt = 0;

  void initialise() override;
  void showInterstitial() override;
  void showBanner(BannerPosition where) override;
  void hideBanner() override;

  bool interstitialReady() const;
  void showVideo();
  // The cards' buttons.
  void CloseInterstitial();
  void OpenPromotedTitle();
  void SkipVideo();

  static void reflect(engine::TypeBuilder<LocalAdService>& t);

 private:
  engine::Task enableCloseAfterDelay();
  engine::Task endVideoAfterLength();
  engine::SceneObject& card(const char* name, engine::vec4 color);
  engine::Handle<engine::SceneObject> interstitial_, banner_, video_;
  engine::Handle<engine::SceneObject> closeButton_, titleText_, videoText_;
};

void registerAdTypes();

}  // namespace game
