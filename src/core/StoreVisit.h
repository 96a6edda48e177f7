#pragma once

#include <string>

#include "core/UrlOpener.h"

namespace bw {

class Trace;

// Where a store link went: still on its way, the store app, the store's web page, or nowhere.
enum class StoreOutcome : unsigned char { opening, app, web, none };

// One store link on its way out of the game. The store app's link goes first where something
// here takes links of its kind; otherwise, or when the device refuses it, the store's web page
// for the same place. When nothing takes even that, the outcome is `none` and the grown-up who
// asked must be told, or the button would seem to do nothing. The outcome is traced once it is
// known: "store app", "store web" or "store none" (after the "url" line of each link handed
// over).
class StoreVisit {
public:
  // `trace` may be null: then nothing is traced.
  StoreVisit(UrlOpener& urls, Trace* trace, std::string appLink);

  // Hands the first link over; the outcome may be known at once.
  StoreOutcome begin();
  // While opening: follows the device's answer (once a frame).
  StoreOutcome poll();
  StoreOutcome outcome() const { return outcome_; }

private:
  void handOver(const std::string& link, bool app);
  void follow(LinkAnswer answer);
  void settle(StoreOutcome outcome);

  UrlOpener* urls_;
  Trace* trace_;
  std::string appLink_;
  bool onApp_ = false;  // the link on its way is the app's (its web page may follow)
  StoreOutcome outcome_ = StoreOutcome::opening;
};

}  // namespace bw
