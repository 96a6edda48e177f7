#pragma once

#include "core/UrlOpener.h"

namespace bw {

class Trace;

// In the window: the link is written to the trace as "url <link>", as in a headless run, then
// handed to the desktop's own opener through SDL_OpenURL (never through a shell). A link the
// desktop cannot open (a store link, say) has no effect. In a browser it opens in a new tab.
class SdlUrlOpener : public UrlOpener {
public:
  using OpenFn = int (*)(const char* url);
  // `openFn` stands in for SDL_OpenURL in tests; null means SDL_OpenURL.
  explicit SdlUrlOpener(Trace& trace, OpenFn openFn = nullptr);
  void open(std::string_view url) override;

private:
  Trace& trace_;
  OpenFn openFn_;
};

}  // namespace bw
