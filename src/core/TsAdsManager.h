#pragma once

#include <string>
#include <string_view>

#include "core/AdsService.h"
#include "engine/Behaviour.h"

namespace bw {

// Publisher accounts a build may belong to; LoadMoreFun opens the account's store search.
enum class AccountName : int {
  Quillmere = 0,
  Bramblecot = 1,
  Tindervale = 2,
  Orrinwood = 3,
  Plumtrace = 4,
  Wendlow = 5,
  Caskfen = 6,
};

// Connects the game to the ads services and the store. The menu scene's content places one;
// when the first one starts in a process it creates the banner that stays up for the whole
// game, loads an interstitial and starts the video-ad service. Scenes then call the static
// operations. The services are reached through Services; with none set every call does
// nothing.
class TsAdsManager : public Script<TsAdsManager> {
public:
  static constexpr std::string_view kClassName = "TsAdsManager";
  static const FieldTable<TsAdsManager>& fieldTable();
  // RateUs and LoadMoreFun, so that a scene button may be bound to them.
  static const StepTable<TsAdsManager>& stepTable();

  // Set-up, once per process: later managers (the menu scene loaded again) change nothing.
  void start() override;
  bool wantsUpdate() const override { return false; }

  // Initialises the video-ad service with AndroidVideoIDLoc where it is supported.
  void InitializeVideoAds();

  // Creates a fresh interstitial from AMInterstitialLoc (dropping the last) and loads it.
  static void InitializeInterstitial();
  // Asks for the current interstitial to be shown, loaded or not; with none created, nothing.
  static void ShowInterstitial();
  static void ShowBanner();
  static void HideBanner();
  // The video ad when one is ready, else the interstitial (no fresh one is loaded after it).
  static void ShowVideoAd();
  // Store links; both do nothing while GameManager.b_ExitDialogEnable is set. Otherwise, when
  // the parents' gate is on, the link opens only once a grown-up has passed it. Either way it
  // goes out as a StoreVisit: the store app where one takes it, else the store's web page.
  static void RateUs();
  static void LoadMoreFun();

  // Tests start every case from a process that has not set up; the game never calls this.
  static void resetForTests();

  // --- per-build settings, from the scene content (empty unless set there) ---
  std::string PSBannerID;
  std::string PSInterstitialID;
  std::string PSVideoID;
  std::string GooglePackage;
  AMPosition BannerPosition = AMPosition::Top;
  AccountName GameAccount = AccountName::Quillmere;
  // Links out first show the parents' gate (core/ParentalGate). Off unless the content turns it
  // on, as every shipped build does.
  bool ParentalGate = false;
  // Settings of the Apple build; this build never reads them.
  std::string APBannerID;
  std::string APInterstitialID;
  std::string APVideoID;
  std::string AppleURL;
  bool IOSBannerTest = false;

  // --- class-wide state, kept for the whole process ---
  static bool FirstTimeFlag;
  static std::string AMBannerLoc;
  static std::string AMInterstitialLoc;
  static std::string AndroidVideoIDLoc;
  static std::string GooglePackageLoc;
  static std::string BannerPosLoc;    // "Top" or "Bottom"
  static std::string AccountNameLoc;  // one of the seven account names
  // Copy of ParentalGate. On before set-up, so that a run started past the menu still gates.
  static bool ParentalGateLoc;
  static int banner;        // handle of the one banner; 0 before set-up
  static int interstitial;  // handle of the current interstitial; 0 before set-up
  // Apple-build counterparts; this build never reads them.
  static std::string IOSVideoIDLoc;
  static std::string AppleUrlLoc;
  static bool BannerTestLoc;

private:
  void rateUsStep() { RateUs(); }
  void loadMoreFunStep() { LoadMoreFun(); }
  static void InitializeBanner();
  static AdRequest createAdRequest();
  // Opens a link out, through the parents' gate when it applies.
  static void openLink(std::string_view link);
};

}  // namespace bw
