/*
 * Writes each requested link to the trace as a "url" event.
 */
#include "core/TraceUrlOpener.h"

#include "engine/Trace.h"

namespace bw {

void TraceUrlOpener::open(std::string_view url) {
  trace_.event("url", url);
}

}  // namespace bw
