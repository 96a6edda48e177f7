#include "platform/FreeMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bw {

void returnBigBlocksWhenFreed() {
#if defined(__GLIBC__)
  // Setting it also fixes the bound: glibc otherwise raises it to each big block freed (up to
  // 32 MB), after which pictures of that size stay in the heap once freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void releaseFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace bw
