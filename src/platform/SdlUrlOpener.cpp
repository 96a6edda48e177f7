#include "platform/SdlUrlOpener.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

#include "engine/Trace.h"

namespace bw {
namespace {

#ifdef __EMSCRIPTEN__
// In a page: a new tab that gets no handle back on the game's page.
int openInNewTab(const char* url) {
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url);
  return 0;
}
constexpr SdlUrlOpener::OpenFn kSystemOpen = &openInNewTab;
#else
constexpr SdlUrlOpener::OpenFn kSystemOpen = &SDL_OpenURL;
#endif

}  // namespace

SdlUrlOpener::SdlUrlOpener(Trace& trace, OpenFn openFn)
    : trace_(trace), openFn_(openFn != nullptr ? openFn : kSystemOpen) {}

void SdlUrlOpener::open(std::string_view url) {
  trace_.event("url", url);
  const std::string text(url);  // SDL wants it terminated
  openFn_(text.c_str());        // the result is not used: the game reports nothing back
}

}  // namespace bw
