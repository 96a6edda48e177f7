#pragma once

#include "core/UrlOpener.h"

namespace bw {

class Trace;

// Headless runs: a link is only written to the trace, as "url <link>"; nothing is opened. It
// stands for a device that takes every link at once, as a phone with its store app does.
class TraceUrlOpener : public UrlOpener {
public:
  explicit TraceUrlOpener(Trace& trace) : trace_(trace) {}
  LinkAnswer open(std::string_view url) override;

private:
  Trace& trace_;
};

}  // namespace bw
