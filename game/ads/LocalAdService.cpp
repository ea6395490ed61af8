#include "game/ads/LocalAdService.h"

#include <cmath>

#include "engine/core/Events.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shortcut.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/foundations/BuildSettings.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::vec2;
using engine::vec4;

// The context's service: an object of the scene that survives loads.
struct SharedService {
  engine::Handle<LocalAdService> service;
};
LocalAdService* shared() { return engine::context().get<SharedService>().service.get(); }

SceneObject& widget(SceneObject* parent, const char* name, vec2 anchor, vec2 position, vec2 size) {
  SceneObject& o = engine::context().runtime().createObject(name, parent);
  auto& w = o.addComponent<engine::Widget>();
  w.anchor = anchor;
  w.pivot = anchor;
  w.position = position;
  w.size = size;
  return o;
}

engine::Text& label(SceneObject* parent, const char* name, vec2 anchor, vec2 position, vec2 size,
                    const std::string& text, float fontSize) {
  auto& t = widget(parent, name, anchor, position, size).addComponent<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = engine::TextAlignment::Center;
  return t;
}

engine::Button& button(SceneObject* parent, const char* name, vec2 anchor, vec2 position, vec2 size,
                       const std::string& text, SceneObject& target, const char* method, vec4 color) {
  SceneObject& o = widget(parent, name, anchor, position, size);
  o.addComponent<engine::Image>().color = color;
  auto& b = o.addComponent<engine::Button>();
  b.target = &target;
  // The name must be one that the target's type registers in its reflect.
  b.method = method;
  label(&o, "Label", vec2(0.5f), vec2(0.f), size, text, 26.f);
  return b;
}

// Escape and a controller's B close an ad as its button does, once it may be closed.
void closeWithBackKey(SceneObject& button) {
  auto& keys = button.addComponent<engine::Shortcut>();
  keys.keys = {"escape", "pad.b"};
  keys.inFocusOrder = true;
}

void record(const char* call, nlohmann::json fields = nlohmann::json::object()) {
  fields["call"] = call;
  engine::events::record("ad", std::move(fields));
}

}  // namespace

AdService& adService() {
  engine::Handle<LocalAdService>& service = engine::context().get<SharedService>().service;
  if (!service) {
    engine::Runtime& rt = engine::context().runtime();
    SceneObject& o = rt.createObject("AdService");
    rt.dontDestroyOnLoad(o);
    service = &o.addComponent<LocalAdService>();
  }
  return *service;
}

SceneObject& LocalAdService::card(const char* name, vec4 color) {
  // As children of the service's object, the cards stay with it across scene loads.
  SceneObject& o = widget(&gameObject(), name, vec2(0.5f), vec2(0.f), {engine::kReferenceWidth, engine::kReferenceHeight});
  o.addComponent<engine::Panel>().color = color;
  o.setActive(false);
  return o;
}

void LocalAdService::initialise() {
  // Recorded ahead of the guard, so a repeated call still leaves an event, with "first" false.
  record("initialise", {{"first", !initialised}});
  if (initialised) return;
  initialised = true;
  // The first ad needs no reload wait; only closing one sets a later time.
  readyAt = engine::Time::unscaledTime();

  SceneObject& full = card("Interstitial", {0.06f, 0.09f, 0.06f, 0.96f});
  label(&full, "Heading", {0.5f, 0.f}, {0.f, 120.f}, {1000.f, 50.f}, "From the makers of Supply Run", 30.f);
  // The text stays blank until showInterstitial fills in the title whose turn it is.
  titleText_ = &label(&full, "Title", vec2(0.5f), {0.f, -40.f}, {1100.f, 90.f}, "", 64.f).gameObject();
  button(&full, "Get", vec2(0.5f), {0.f, 110.f}, {320.f, 80.f}, "Get it", gameObject(), "OpenPromotedTitle",
         {0.85f, 0.62f, 0.1f, 1.f});
  closeButton_ = &button(&full, "Close", {1.f, 0.f}, {-30.f, 30.f}, {70.f, 70.f}, "X", gameObject(),
                         "CloseInterstitial", {0.3f, 0.3f, 0.3f, 1.f}).gameObject();
  closeWithBackKey(*closeButton_);
  interstitial_ = &full;

  SceneObject& strip = widget(&gameObject(), "Banner", {0.5f, 0.f}, vec2(0.f), {640.f, 64.f});
  strip.addComponent<engine::Panel>().color = {0.12f, 0.16f, 0.1f, 0.92f};
  label(&strip, "Text", vec2(0.5f), vec2(0.f), {620.f, 60.f}, "Ironwood Games: more trucks, more missions", 22.f);
  strip.setActive(false);
  banner_ = &strip;

  SceneObject& film = card("Video", {0.f, 0.f, 0.f, 0.98f});
  videoText_ = &label(&film, "Countdown", vec2(0.5f), vec2(0.f), {1000.f, 80.f}, "", 40.f).gameObject();
  closeWithBackKey(button(&film, "Skip", {1.f, 1.f}, {-30.f, -30.f}, {200.f, 70.f}, "Skip", gameObject(), "SkipVideo",
                          {0.3f, 0.3f, 0.3f, 1.f}).gameObject());
  video_ = &film;
}

bool LocalAdService::interstitialReady() const {
  return initialised && !interstitialShowing && !videoShowing && engine::Time::unscaledTime() >= readyAt;
}

void LocalAdService::showInterstitial() {
  const bool shown = interstitialReady();
  const auto& titles = game::buildSettings().promotedTitles;
  record("interstitial", {{"shown", shown}});
  if (!shown || !interstitial_) return;
  interstitialShowing = true;
  if (!titles.empty()) titleText_->getComponent<engine::Text>()->text = titles[std::size_t(nextTitle) % titles.size()].name;
  closeButton_->getComponent<engine::Button>()->pressable = false;
  interstitial_->setActive(true);
  startCoroutine(enableCloseAfterDelay());
}

engine::Task LocalAdService::enableCloseAfterDelay() {
  co_await engine::waitRealtime(kCloseDelay);
  // The handle is tested again because the button may have been destroyed during the wait.
  if (closeButton_) closeButton_->getComponent<engine::Button>()->pressable = true;
}

void LocalAdService::CloseInterstitial() {
  if (!interstitialShowing) return;
  interstitialShowing = false;
  interstitial_->setActive(false);
  const auto count = game::buildSettings().promotedTitles.size();
  nextTitle = count ? int((std::size_t(nextTitle) + 1) % count) : 0;
  readyAt = engine::Time::unscaledTime() + kReloadTime;
}

void LocalAdService::OpenPromotedTitle() {
  const auto& titles = game::buildSettings().promotedTitles;
  if (!titles.empty()) engine::Application::openUrl(titles[std::size_t(nextTitle) % titles.size()].url);
}

void LocalAdService::showBanner(BannerPosition where) {
  record("banner.show", {{"position", where == BannerPosition::Top ? "top" : "bottom"}});
  if (!banner_) return;
  auto* w = banner_->getComponent<engine::Widget>();
  // Moving both together keeps the 64-pixel strip flush with the chosen edge: y runs from 0 to 64
  // at the top and from 656 to 720 at the bottom.
  w->anchor = w->pivot = {0.5f, where == BannerPosition::Top ? 0.f : 1.f};
  bannerShowing = true;
  banner_->setActive(true);
}

void LocalAdService::hideBanner() {
  record("banner.hide");
  bannerShowing = false;
  if (banner_) banner_->setActive(false);
}

void LocalAdService::showVideo() {
  // The card handle is empty before initialise, so a video asked for earlier is recorded as not
  // shown.
  const bool shown = video_ && !videoShowing && !interstitialShowing;
  record("video.show", {{"shown", shown}});
  if (!shown) return;
  videoShowing = true;
  video_->setActive(true);
  startCoroutine(endVideoAfterLength());
}

engine::Task LocalAdService::endVideoAfterLength() {
  const double end = engine::Time::unscaledTime() + kVideoLength;
  // SkipVideo clears the flag, which ends this loop when it next resumes.
  while (videoShowing && engine::Time::unscaledTime() < end) {
    // Rounding up makes 4.2 s read as 5 and the last fraction of a second as 1, never 0.
    const int left = int(std::ceil(end - engine::Time::unscaledTime()));
    if (videoText_) videoText_->getComponent<engine::Text>()->text = "Your video ends in " + std::to_string(left) + " s";
    co_await engine::nextFrame();
  }
  // Hides the card when the time has run out; after the player's own skip it returns at once.
  SkipVideo();
}

void LocalAdService::SkipVideo() {
  if (!videoShowing) return;
  videoShowing = false;
  video_->setActive(false);
}

void LocalAdService::reflect(engine::TypeBuilder<LocalAdService>& t) {
  SR_FIELD(t, initialised); SR_FIELD(t, interstitialShowing);
  SR_FIELD(t, bannerShowing); SR_FIELD(t, videoShowing);
  SR_FIELD(t, nextTitle); SR_FIELD(t, videoInitialised);
  t.method("CloseInterstitial", &LocalAdService::CloseInterstitial);
  t.method("OpenPromotedTitle", &LocalAdService::OpenPromotedTitle);
  t.method("SkipVideo", &LocalAdService::SkipVideo);
}

// ---- Video side ----------------------------------------------------------------------------

bool VideoAds::isSupported() { return game::buildSettings().videoSupported; }

void VideoAds::initialise(const std::string& gameId, bool testMode) {
  const BuildSettings& s = game::buildSettings();
  auto& service = static_cast<LocalAdService&>(adService());
  service.videoInitialised = s.videoSupported && !gameId.empty() && gameId == s.videoGameId && testMode == s.videoTestMode;
  record("video.init", {{"gameId", gameId}, {"testMode", testMode}, {"initialised", service.videoInitialised}});
}

bool VideoAds::isReady() {
  const LocalAdService* s = shared();
  return s && s->videoInitialised && s->initialised && !s->videoShowing && !s->interstitialShowing;
}

void VideoAds::show() {
  if (isReady()) shared()->showVideo();
  else record("video.show", {{"shown", false}});
}

void registerAdTypes() { engine::TypeRegistry::add<LocalAdService>(); }

}  // namespace game
