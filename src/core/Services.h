#pragma once

#include "core/AdsService.h"
#include "core/UrlOpener.h"

namespace bw {

class ParentalGate;

// The process-wide ads service, link opener and parents' gate. The ads manager's operations are
// class-wide and called from any scene, so they reach the services here rather than through an
// object. A null ads service or link opener (the default) means the call does nothing; with no
// gate, a link that must be gated opens nothing. The runner sets them for a run; tests set
// their recording ones. None is owned here.
class Services {
public:
  static AdsService* ads() { return ads_; }
  static void setAds(AdsService* ads) { ads_ = ads; }
  static UrlOpener* urls() { return urls_; }
  static void setUrls(UrlOpener* urls) { urls_ = urls; }
  static ParentalGate* gate() { return gate_; }
  static void setGate(ParentalGate* gate) { gate_ = gate; }
  static void reset() {
    ads_ = nullptr;
    urls_ = nullptr;
    gate_ = nullptr;
  }

private:
  static inline AdsService* ads_ = nullptr;
  static inline UrlOpener* urls_ = nullptr;
  static inline ParentalGate* gate_ = nullptr;
};

// Sets the services for a scope and clears them when it ends, so a run that fails half-way
// never leaves a dangling service behind.
class ServicesScope {
public:
  ServicesScope(AdsService* ads, UrlOpener* urls, ParentalGate* gate = nullptr) {
    Services::setAds(ads);
    Services::setUrls(urls);
    Services::setGate(gate);
  }
  ~ServicesScope() { Services::reset(); }
  ServicesScope(const ServicesScope&) = delete;
  ServicesScope& operator=(const ServicesScope&) = delete;
};

}  // namespace bw
