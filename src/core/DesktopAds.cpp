#include "core/DesktopAds.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {
namespace {

constexpr std::string_view kBannerPicture = "ui/ad-banner.svg";
constexpr std::string_view kCardName = "ad-card";
constexpr std::string_view kCloseName = "ad-card-close";
constexpr std::string_view kCatcherName = "ad-catcher";

// Sizes for a view whose shorter side is 10 world units (the usual camera); they grow with a
// camera that shows more, so the placeholder keeps its look on screen.
constexpr float kCloseSize = 2.0f;  // touch target; never below 1.8 world units
constexpr float kMinCloseSize = 1.8f;
constexpr float kCloseMargin = 0.3f;
constexpr float kLabelSize = 1.0f;
// The catcher reaches past the view: the camera may move after the layout in a frame (a tween),
// and a press at the very edge must still not reach the game.
constexpr float kCatcherOverscan = 1.25f;

// What the scene camera shows this frame, in world units.
struct ViewBox {
  float cx = 0.0f, cy = 0.0f, z = 0.0f;
  float halfW = 0.0f, halfH = 0.0f;
  float unit = 1.0f;  // shorter side / 10
};

ViewBox viewOf(const World& world) {
  const GameObject* cam = world.camera();
  ViewBox v;
  v.halfH = cam != nullptr ? cam->camera->halfHeight : 5.0f;
  const Vec3 c = cam != nullptr ? cam->worldPosition() : Vec3{0.0f, 0.0f, -10.0f};
  const float w = static_cast<float>(std::max(world.screenWidth(), 1));
  const float h = static_cast<float>(std::max(world.screenHeight(), 1));
  v.halfW = v.halfH * w / h;
  v.cx = c.x;
  v.cy = c.y;
  v.z = c.z + 1.0f;  // in front of everything the camera shows
  v.unit = std::min(v.halfW, v.halfH) * 2.0f / 10.0f;
  return v;
}

void layoutCard(const World& world, GameObject& card) {
  const ViewBox v = viewOf(world);
  card.setLocalPosition({v.cx, v.cy, v.z});
  card.sprite->size = {2.0f * v.halfW, 2.0f * v.halfH};
  if (card.text) card.text->size = kLabelSize * v.unit;
  for (GameObject* child : card.children()) {
    if (child->name() == kCloseName) {
      const float s = std::max(kCloseSize * v.unit, kMinCloseSize);
      const float m = kCloseMargin * v.unit;
      child->setLocalPosition({v.halfW - m - s * 0.5f, v.halfH - m - s * 0.5f, 0.0f});
      child->sprite->size = {s, s};
      child->collider->size = {s, s, 1.0f};
    } else if (child->name() == kCatcherName) {
      child->setLocalPosition({});
      child->collider->size = {2.0f * v.halfW * kCatcherOverscan, 2.0f * v.halfH * kCatcherOverscan,
                               1.0f};
    }
  }
}

Sprite spriteOf(std::string_view name, std::string_view file, int order) {
  Sprite s;
  s.set.push_back({std::string(name), std::string(file)});
  s.order = order;
  return s;
}

// The full-screen card: follows the camera, closes on its close button or when its time is up.
class DesktopAdCard : public Script<DesktopAdCard> {
public:
  static constexpr std::string_view kClassName = "DesktopAdCard";
  static const StepTable<DesktopAdCard>& stepTable() {
    static const StepTable<DesktopAdCard> t{{"close", &DesktopAdCard::close}};
    return t;
  }
  // From the moment it is shown, not from its first frame.
  void awake() override { startRoutine<&DesktopAdCard::timeUp>(DesktopAds::kCardSeconds); }
  void update() override { layoutCard(world(), object()); }
  void close() { world().destroy(object()); }
  void timeUp(float) { close(); }
};

}  // namespace

DesktopAds::DesktopAds(World& world, bool placeholders)
    : world_(world), placeholders_(placeholders) {}

int DesktopAds::createBanner(std::string_view unitId, AMPosition position, BannerSize) {
  world_.trace().event("ad", "banner-create unit=", unitId, " position=", positionName(position),
                       " size=smart");
  bannerCreated_ = true;
  bannerLoaded_ = false;
  bannerWanted_ = false;
  bannerUnit_ = unitId;
  bannerPosition_ = position;
  updateBanner();
  return ++lastHandle_;
}

void DesktopAds::loadBanner(const AdRequest& request) {
  world_.trace().event("ad", "banner-load unit=", bannerUnit_,
                       " child_directed=", request.childDirected);
  bannerLoaded_ = bannerCreated_;
  updateBanner();
}

void DesktopAds::showBanner() {
  world_.trace().event("ad", "banner-show");
  bannerWanted_ = bannerCreated_;
  updateBanner();
}

void DesktopAds::hideBanner() {
  world_.trace().event("ad", "banner-hide");
  bannerWanted_ = false;
  updateBanner();
}

void DesktopAds::updateBanner() {
  // As with a real network, a banner asked to show before its ad has loaded appears once it has.
  const bool visible = placeholders_ && bannerCreated_ && bannerLoaded_ && bannerWanted_;
  world_.setBannerStrip(
      {.shown = visible,
       .edge = bannerPosition_ == AMPosition::Top ? ScreenEdge::top : ScreenEdge::bottom,
       .picture = kBannerPicture});
}

int DesktopAds::createInterstitial(std::string_view unitId) {
  world_.trace().event("ad", "interstitial-create unit=", unitId);
  interstitialCreated_ = true;
  interstitialLoaded_ = false;
  interstitialUnit_ = unitId;
  return ++lastHandle_;
}

void DesktopAds::loadInterstitial(const AdRequest& request) {
  world_.trace().event("ad", "interstitial-load unit=", interstitialUnit_,
                       " child_directed=", request.childDirected);
  interstitialLoaded_ = interstitialCreated_;
}

void DesktopAds::showInterstitial() {
  world_.trace().event("ad", "interstitial-show");
  if (!interstitialLoaded_) return;
  interstitialLoaded_ = false;  // shown once; the game loads a fresh one when it wants another
  openCard("Ad");
}

void DesktopAds::initVideo(std::string_view gameId) {
  world_.trace().event("ad", "video-init game=", gameId);
  videoInitialised_ = true;
}

void DesktopAds::showVideo() {
  world_.trace().event("ad", "video-show");
  if (videoInitialised_) openCard("Video ad");
}

void DesktopAds::openCard(std::string_view label) {
  if (!placeholders_) return;
  // One card at a time: a new ad replaces the one on screen.
  if (GameObject* old = world_.find(kCardName)) world_.destroy(*old);

  GameObject& card = world_.createObject(std::string(kCardName));
  card.sprite = spriteOf(kCardName, "ui/ad-card.svg", kCardOrder);
  card.sprite->sliced = true;
  card.text.emplace();
  card.text->text = label;
  card.text->order = kCardOrder;

  GameObject& close = world_.createObject(std::string(kCloseName), &card);
  close.sprite = spriteOf("close", "ui/close.svg", kCloseOrder);
  close.collider.emplace();
  close.button.emplace();
  close.button->tap.step = "close";
  close.button->tap.target = kCardName;

  // No picture: it only takes presses, just below the card so the close button stays on top.
  GameObject& catcher = world_.createObject(std::string(kCatcherName), &card);
  catcher.sprite.emplace();
  catcher.sprite->order = kCatcherOrder;
  catcher.collider.emplace();

  world_.keepAcrossLoads(card);
  layoutCard(world_, card);
  world_.attach<DesktopAdCard>(card);
}

}  // namespace bw
