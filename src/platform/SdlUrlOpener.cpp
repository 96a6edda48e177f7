#include "platform/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/Trace.h"

namespace bw {

SdlUrlOpener::SdlUrlOpener(Trace& trace, OpenFn openFn)
    : trace_(trace), openFn_(openFn != nullptr ? openFn : &SDL_OpenURL) {}

void SdlUrlOpener::open(std::string_view url) {
  trace_.event("url", url);
  const std::string text(url);  // SDL wants it terminated
  openFn_(text.c_str());        // the result is not used: the game reports nothing back
}

}  // namespace bw
