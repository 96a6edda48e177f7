/*
 * Copies the settings of the first manager to start into static fields, then creates and loads the
 * ads from those copies. The static show, hide and link calls read the copies rather than an
 * instance, so a scene without a manager can use them. Each ad call fetches the ads service afresh
 * and returns when there is none. Store links go through openLink, which chooses between the
 * parents' gate and a direct store visit.
 */
#include "core/TsAdsManager.h"

#include <array>
#include <span>
#include <vector>

#include "core/GameManager.h"
#include "core/ParentalGate.h"
#include "core/Services.h"
#include "core/StoreVisit.h"

namespace bw {
namespace {

constexpr std::array<std::string_view, 2> kPositionNames = {"Top", "Bottom"};
// Indexed by the AccountName value, so the order must follow that enum. The spelling must also
// match kAccountLinks, which is searched by text.
constexpr std::array<std::string_view, 7> kAccountNames = {
    "Quillmere", "Bramblecot", "Tindervale", "Orrinwood", "Plumtrace", "Wendlow", "Caskfen"};

struct AccountLink {
  std::string_view name;
  std::string_view link;
};
// Caskfen's publisher name has no " Games" after it.
constexpr std::array<AccountLink, 7> kAccountLinks = {{
    {"Quillmere", "market://search?q=pub:Quillmere Games"},
    {"Bramblecot", "market://search?q=pub:Bramblecot Games"},
    {"Tindervale", "market://search?q=pub:Tindervale Games"},
    {"Orrinwood", "market://search?q=pub:Orrinwood Games"},
    {"Plumtrace", "market://search?q=pub:Plumtrace Games"},
    {"Wendlow", "market://search?q=pub:Wendlow Games"},
    {"Caskfen", "market://search?q=pub:Caskfen"},
}};

constexpr std::string_view kDetailsLink = "market://details?id=";

// The name of an enum value as text; a value outside the names reads as its number, so it
// matches none of them.
template <std::size_t N>
std::string nameOf(int value, const std::array<std::string_view, N>& names) {
  // With seven names, 6 gives "Caskfen" and 7 gives the text "7".
  if (value >= 0 && static_cast<std::size_t>(value) < N) {
    return std::string(names[static_cast<std::size_t>(value)]);
  }
  return std::to_string(value);
}

std::vector<std::string_view> namesOf(std::span<const std::string_view> names) {
  return {names.begin(), names.end()};
}

}  // namespace

bool TsAdsManager::FirstTimeFlag = false;
std::string TsAdsManager::AMBannerLoc;
std::string TsAdsManager::AMInterstitialLoc;
std::string TsAdsManager::AndroidVideoIDLoc;
std::string TsAdsManager::GooglePackageLoc;
std::string TsAdsManager::BannerPosLoc;
std::string TsAdsManager::AccountNameLoc;
bool TsAdsManager::ParentalGateLoc = true;
int TsAdsManager::banner = 0;
int TsAdsManager::interstitial = 0;
std::string TsAdsManager::IOSVideoIDLoc;
std::string TsAdsManager::AppleUrlLoc;
bool TsAdsManager::BannerTestLoc = false;

const FieldTable<TsAdsManager>& TsAdsManager::fieldTable() {
  using T = FieldTable<TsAdsManager>;
  // Built on the first call and then shared by every manager.
  static const T t{
      T::field("PSBannerID", &TsAdsManager::PSBannerID),
      T::field("PSInterstitialID", &TsAdsManager::PSInterstitialID),
      T::field("PSVideoID", &TsAdsManager::PSVideoID),
      T::field("GooglePackage", &TsAdsManager::GooglePackage),
      T::enumField("BannerPosition", &TsAdsManager::BannerPosition, namesOf(kPositionNames)),
      T::enumField("GameAccount", &TsAdsManager::GameAccount, namesOf(kAccountNames)),
      T::field("ParentalGate", &TsAdsManager::ParentalGate),
      T::field("APBannerID", &TsAdsManager::APBannerID),
      T::field("APInterstitialID", &TsAdsManager::APInterstitialID),
      T::field("APVideoID", &TsAdsManager::APVideoID),
      T::field("AppleURL", &TsAdsManager::AppleURL),
      T::field("IOSBannerTest", &TsAdsManager::IOSBannerTest),
  };
  return t;
}

const StepTable<TsAdsManager>& TsAdsManager::stepTable() {
  static const StepTable<TsAdsManager> t{
      {"RateUs", &TsAdsManager::rateUsStep},
      {"LoadMoreFun", &TsAdsManager::loadMoreFunStep},
  };
  return t;
}

void TsAdsManager::start() {
  if (FirstTimeFlag) return;
  // Set before the work below, so a later manager neither overwrites the copies nor creates a
  // second banner.
  FirstTimeFlag = true;
  // The copies come before the Initialize calls, which read only the static fields.
  BannerPosLoc = nameOf(static_cast<int>(BannerPosition), kPositionNames);
  AccountNameLoc = nameOf(static_cast<int>(GameAccount), kAccountNames);
  AMBannerLoc = PSBannerID;
  AMInterstitialLoc = PSInterstitialID;
  AndroidVideoIDLoc = PSVideoID;
  GooglePackageLoc = GooglePackage;
  ParentalGateLoc = ParentalGate;
  InitializeBanner();
  InitializeInterstitial();
  InitializeVideoAds();
}

// Banner and interstitial loads both take their request from here, so neither goes out without the
// child-directed mark.
AdRequest TsAdsManager::createAdRequest() {
  AdRequest request;
  request.childDirected = true;
  return request;
}

void TsAdsManager::InitializeBanner() {
  AdsService* ads = Services::ads();
  if (ads == nullptr) return;
  // Any text but "Top" means the bottom edge, including a number that nameOf gave for an unknown
  // value.
  const AMPosition position = BannerPosLoc == "Top" ? AMPosition::Top : AMPosition::Bottom;
  banner = ads->createBanner(AMBannerLoc, position, BannerSize::Smart);
  ads->loadBanner(createAdRequest());
  ads->showBanner();
}

void TsAdsManager::InitializeInterstitial() {
  AdsService* ads = Services::ads();
  if (ads == nullptr) return;
  interstitial = ads->createInterstitial(AMInterstitialLoc);
  ads->loadInterstitial(createAdRequest());
}

void TsAdsManager::InitializeVideoAds() {
  AdsService* ads = Services::ads();
  if (ads == nullptr || !ads->videoSupported()) return;
  ads->initVideo(AndroidVideoIDLoc);
}

void TsAdsManager::ShowInterstitial() {
  AdsService* ads = Services::ads();
  // A zero handle means InitializeInterstitial has not yet stored one, so there is nothing to
  // show.
  if (ads == nullptr || interstitial == 0) return;
  ads->showInterstitial();
}

void TsAdsManager::ShowBanner() {
  AdsService* ads = Services::ads();
  if (ads == nullptr || banner == 0) return;
  ads->showBanner();
}

void TsAdsManager::HideBanner() {
  AdsService* ads = Services::ads();
  if (ads == nullptr || banner == 0) return;
  ads->hideBanner();
}

void TsAdsManager::ShowVideoAd() {
  AdsService* ads = Services::ads();
  if (ads == nullptr) return;
  if (ads->videoReady()) {
    ads->showVideo();
  } else {
    // Goes through ShowInterstitial for its check that an interstitial exists.
    ShowInterstitial();
  }
}

void TsAdsManager::openLink(std::string_view link) {
  UrlOpener* urls = Services::urls();
  if (urls == nullptr) return;
  // The bw:: is needed because plain ParentalGate names the bool setting inside this class.
  bw::ParentalGate* gate = Services::gate();
  // A gate decides for itself, given the setting; without one the setting alone decides. So with
  // no gate, true keeps the link shut and false opens it directly.
  const bool gated = gate != nullptr ? gate->applies(ParentalGateLoc) : ParentalGateLoc;
  if (!gated && gate != nullptr) {
    gate->open(link);
  } else if (!gated) {
    // No gate to tell the grown-up anything: the app's link, else its web page, untraced.
    StoreVisit(*urls, nullptr, std::string(link)).begin();
  } else if (gate != nullptr) {
    gate->ask(link);
  }
  // Gated with no gate to show: the link stays shut rather than skip the grown-up.
}

void TsAdsManager::RateUs() {
  if (GameManager::Instance().b_ExitDialogEnable) return;
  // The joined string is a temporary that lives until openLink returns, so the view passed on is
  // good only during that call.
  openLink(std::string(kDetailsLink) + GooglePackageLoc);
}

void TsAdsManager::LoadMoreFun() {
  if (GameManager::Instance().b_ExitDialogEnable) return;
  // Before set-up the account name is empty, and an unknown account is a number; neither matches
  // an entry, so no link opens.
  for (const AccountLink& a : kAccountLinks) {
    if (a.name == AccountNameLoc) {
      openLink(a.link);
      return;
    }
  }
}

// Puts every static field back to its initial value, the gate setting to true. A new static field
// needs a line here too, or its value carries over into the next test. The ads service is not
// told; the handles are just forgotten.
void TsAdsManager::resetForTests() {
  FirstTimeFlag = false;
  AMBannerLoc.clear();
  AMInterstitialLoc.clear();
  AndroidVideoIDLoc.clear();
  GooglePackageLoc.clear();
  BannerPosLoc.clear();
  AccountNameLoc.clear();
  ParentalGateLoc = true;
  banner = 0;
  interstitial = 0;
  IOSVideoIDLoc.clear();
  AppleUrlLoc.clear();
  BannerTestLoc = false;
}

}  // namespace bw
