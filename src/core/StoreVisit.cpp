/*
 * Takes a store link through at most two attempts, the app's link and then the web page, until an
 * outcome is settled. Both begin and poll feed the opener's answers to follow, which waits,
 * settles or falls back. Call begin before poll, as nothing has been handed over until then.
 */
#include "core/StoreVisit.h"

#include "core/StoreLink.h"
#include "engine/Trace.h"

namespace bw {
namespace {

std::string_view nameOf(StoreOutcome outcome) {
  switch (outcome) {
    case StoreOutcome::app:
      return "app";
    case StoreOutcome::web:
      return "web";
    case StoreOutcome::none:
      return "none";
    case StoreOutcome::opening:
      break;
  }
  return "opening";
}

}  // namespace

StoreVisit::StoreVisit(UrlOpener& urls, Trace* trace, std::string appLink)
    : urls_(&urls), trace_(trace), appLink_(std::move(appLink)) {}

StoreOutcome StoreVisit::begin() {
  if (urls_->takesScheme(schemeOf(appLink_))) {
    handOver(appLink_, true);
  } else {
    handOver(storeWebPage(appLink_), false);
  }
  return outcome_;
}

StoreOutcome StoreVisit::poll() {
  // Once settled, the opener is not asked again, so the outcome stays put and is traced once.
  if (outcome_ == StoreOutcome::opening) follow(urls_->answer());
  return outcome_;
}

void StoreVisit::handOver(const std::string& link, bool app) {
  // Set before the link is opened, because follow reads it and the answer may come at once.
  onApp_ = app;
  if (link.empty()) {
    // Not a link the store has a web page for: nothing else to try.
    settle(StoreOutcome::none);
    return;
  }
  follow(urls_->open(link));
}

void StoreVisit::follow(LinkAnswer answer) {
  switch (answer) {
    case LinkAnswer::waiting:
      return;
    case LinkAnswer::taken:
      settle(onApp_ ? StoreOutcome::app : StoreOutcome::web);
      return;
    case LinkAnswer::refused:
      if (onApp_) {
        // This goes round only once: handOver clears onApp_, so a refused web page settles as
        // none.
        handOver(storeWebPage(appLink_), false);
      } else {
        settle(StoreOutcome::none);
      }
      return;
  }
}

void StoreVisit::settle(StoreOutcome outcome) {
  outcome_ = outcome;
  if (trace_ != nullptr) trace_->event("store", nameOf(outcome));
}

}  // namespace bw
