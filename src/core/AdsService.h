#pragma once

#include <string_view>

namespace bw {

// Where a banner sits on the screen (the values are those of the scene setting).
enum class AMPosition : int { Top = 0, Bottom = 1 };

// Size class of a banner; only the full-width, adaptive-height kind is used.
enum class BannerSize : unsigned char { Smart };

// One ad request. The game is for young children, so every request it builds is marked
// child-directed (TsAdsManager::createAdRequest).
struct AdRequest {
  bool childDirected = false;
};

// The advertising services as the game sees them: one banner, one interstitial at a time and a
// video-ad service. Results are never reported back; an ad that did not load is simply not
// shown. Everything runs on the main thread.
class AdsService {
public:
  virtual ~AdsService() = default;

  // Creates the banner (replacing any earlier one) and returns its handle, never 0.
  virtual int createBanner(std::string_view unitId, AMPosition position, BannerSize size) = 0;
  virtual void loadBanner(const AdRequest& request) = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;

  // Creates a new interstitial, dropping the previous one, and returns its handle, never 0.
  virtual int createInterstitial(std::string_view unitId) = 0;
  virtual void loadInterstitial(const AdRequest& request) = 0;
  // Shows the current interstitial if it has loaded; one that has not is not shown.
  virtual void showInterstitial() = 0;

  virtual bool videoSupported() const = 0;
  virtual void initVideo(std::string_view gameId) = 0;
  virtual bool videoReady() const = 0;
  virtual void showVideo() = 0;
};

// "Top" or "Bottom".
std::string_view positionName(AMPosition position);

}  // namespace bw
