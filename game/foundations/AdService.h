#pragma once
// What the game needs of the advertising service. The game only calls it, never waits for an
// ad and reads no result but the two video guards. Our own local service is in game/ads.
#include <string>

namespace game {

enum class BannerPosition { Top, Bottom };

// Full-screen ads and the banner, surviving scene loads.
class AdService {
 public:
  virtual ~AdService() = default;

  virtual void initialise() = 0;                     // reads the service's settings; once
  virtual void showInterstitial() = 0;               // shows a full-screen ad when one is ready
  virtual void showBanner(BannerPosition where) = 0;  // the game always asks for the top
  virtual void hideBanner() = 0;
};

// The context's service, made on first request.
AdService& adService();

// Video ads: no instance.
class VideoAds {
 public:
  static bool isSupported();
  static void initialise(const std::string& gameId, bool testMode);
  static bool isReady();  // the default placement
  static void show();     // the default placement, no completion callback
};

}  // namespace game
