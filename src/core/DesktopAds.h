#pragma once

#include <string>
#include <string_view>

#include "core/AdsService.h"

namespace bw {

class World;

// The ads services on a desktop, where no ad network exists. Every call is written to the trace
// as "ad <event> <details>". Without placeholders (the default) nothing else happens, as with a
// network that has no ad to show: nothing is drawn, no strip is kept, nothing waits. With them
// (--ads on, for laying out a store build) an honest stand-in is shown, so the window, a
// headless picture and the pointer path all see the same thing:
//   - the banner: the world's banner strip, which the back end keeps for it across the whole
//     width of the window, above or below the scene's picture (never over it), showing a grey
//     panel marked "Ad"; presses that land on it never reach the game, as with a real one;
//   - an interstitial or a video: a full-screen card ("ad-card") at sorting order 1000 with a
//     big close button ("ad-card-close"), above a full-screen catcher ("ad-catcher") that
//     swallows every other press, so the game underneath gets none. It is built from ordinary
//     engine objects that survive scene loads and follows the scene camera every frame, and it
//     closes on a tap of the close button or after 5 s of game time.
// Loading is instant: nothing is fetched. The video service is supported and has an ad ready
// from its initialisation on; an interstitial can be shown once per load, as with a real network.
class DesktopAds : public AdsService {
public:
  static constexpr int kCatcherOrder = 999;
  static constexpr int kCardOrder = 1000;
  static constexpr int kCloseOrder = 1001;
  static constexpr float kCardSeconds = 5.0f;

  DesktopAds(World& world, bool placeholders);

  int createBanner(std::string_view unitId, AMPosition position, BannerSize size) override;
  void loadBanner(const AdRequest& request) override;
  void showBanner() override;
  void hideBanner() override;
  int createInterstitial(std::string_view unitId) override;
  void loadInterstitial(const AdRequest& request) override;
  void showInterstitial() override;
  bool videoSupported() const override { return true; }
  void initVideo(std::string_view gameId) override;
  bool videoReady() const override { return videoInitialised_; }
  void showVideo() override;

private:
  void updateBanner();
  void openCard(std::string_view label);

  World& world_;
  bool placeholders_;
  int lastHandle_ = 0;

  bool bannerCreated_ = false;
  bool bannerLoaded_ = false;
  bool bannerWanted_ = false;  // shown since it was last hidden
  std::string bannerUnit_;
  AMPosition bannerPosition_ = AMPosition::Top;

  bool interstitialCreated_ = false;
  bool interstitialLoaded_ = false;
  std::string interstitialUnit_;

  bool videoInitialised_ = false;
};

}  // namespace bw
