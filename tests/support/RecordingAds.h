#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/AdsService.h"

namespace bw::test {

// Records every call with its arguments, one line a call:
//   createBanner <unit> <Top|Bottom> smart   loadBanner child=<0|1>   showBanner   hideBanner
//   createInterstitial <unit>   loadInterstitial child=<0|1>   showInterstitial
//   videoSupported   initVideo <game>   videoReady   showVideo
// Like a real service, the video is ready only once initialised (and only if `videoLoads`).
class RecordingAds : public AdsService {
public:
  bool supported = true;   // what videoSupported answers
  bool videoLoads = true;  // whether an initialised service has a video ready

  // Mutable: the questions (videoSupported, videoReady) are recorded too.
  mutable std::vector<std::string> calls;
  std::vector<AdRequest> requests;  // every request passed to a load, in order

  int createBanner(std::string_view unit, AMPosition position, BannerSize size) override {
    calls.push_back("createBanner " + std::string(unit) + " " +
                    std::string(positionName(position)) +
                    (size == BannerSize::Smart ? " smart" : " other"));
    return ++handles_;
  }
  void loadBanner(const AdRequest& r) override { load("loadBanner", r); }
  void showBanner() override { calls.emplace_back("showBanner"); }
  void hideBanner() override { calls.emplace_back("hideBanner"); }
  int createInterstitial(std::string_view unit) override {
    calls.push_back("createInterstitial " + std::string(unit));
    return ++handles_;
  }
  void loadInterstitial(const AdRequest& r) override { load("loadInterstitial", r); }
  void showInterstitial() override { calls.emplace_back("showInterstitial"); }
  bool videoSupported() const override {
    calls.emplace_back("videoSupported");
    return supported;
  }
  void initVideo(std::string_view game) override {
    calls.push_back("initVideo " + std::string(game));
    initialised_ = true;
  }
  bool videoReady() const override {
    calls.emplace_back("videoReady");
    return initialised_ && videoLoads;
  }
  void showVideo() override { calls.emplace_back("showVideo"); }

  // The calls that are not questions (videoSupported, videoReady).
  std::vector<std::string> actions() const {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
      if (c != "videoSupported" && c != "videoReady") out.push_back(c);
    }
    return out;
  }
  int count(std::string_view call) const {
    int n = 0;
    for (const std::string& c : calls)
      n += c == call ? 1 : 0;
    return n;
  }

private:
  void load(std::string_view what, const AdRequest& r) {
    calls.push_back(std::string(what) + (r.childDirected ? " child=1" : " child=0"));
    requests.push_back(r);
  }
  int handles_ = 0;
  bool initialised_ = false;
};

}  // namespace bw::test
