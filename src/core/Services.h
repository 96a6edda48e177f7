#pragma once

#include "core/AdsService.h"
#include "core/UrlOpener.h"

namespace bw {

// The process-wide ads service and link opener. The ads manager's operations are class-wide and
// called from any scene, so they reach the services here rather than through an object. Null
// (the default) means the call does nothing. The runner sets them for a run; tests set their
// recording ones. Neither is owned here.
class Services {
public:
  static AdsService* ads() { return ads_; }
  static void setAds(AdsService* ads) { ads_ = ads; }
  static UrlOpener* urls() { return urls_; }
  static void setUrls(UrlOpener* urls) { urls_ = urls; }
  static void reset() {
    ads_ = nullptr;
    urls_ = nullptr;
  }

private:
  static inline AdsService* ads_ = nullptr;
  static inline UrlOpener* urls_ = nullptr;
};

// Sets both services for a scope and clears them when it ends, so a run that fails half-way
// never leaves a dangling service behind.
class ServicesScope {
public:
  ServicesScope(AdsService* ads, UrlOpener* urls) {
    Services::setAds(ads);
    Services::setUrls(urls);
  }
  ~ServicesScope() { Services::reset(); }
  ServicesScope(const ServicesScope&) = delete;
  ServicesScope& operator=(const ServicesScope&) = delete;
};

}  // namespace bw
