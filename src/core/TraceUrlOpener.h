#pragma once

#include "core/UrlOpener.h"

namespace bw {

class Trace;

// Headless runs: a link is only written to the trace, as "url <link>"; nothing is opened.
class TraceUrlOpener : public UrlOpener {
public:
  explicit TraceUrlOpener(Trace& trace) : trace_(trace) {}
  void open(std::string_view url) override;

private:
  Trace& trace_;
};

}  // namespace bw
