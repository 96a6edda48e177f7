/*
 * Records each link as a "url" trace event and answers taken immediately.
 */
#include "core/TraceUrlOpener.h"

#include "engine/Trace.h"

namespace bw {

LinkAnswer TraceUrlOpener::open(std::string_view url) {
  trace_.event("url", url);
  return LinkAnswer::taken;
}

}  // namespace bw
