/*
 * Replaces the global allocation operators so that allocationCount can report how many single or
 * array news the whole program has made; frees are not counted.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> gAllocations{0};
}

namespace bw::test {
std::size_t allocationCount() {
  return gAllocations.load();
}
}  // namespace bw::test

// Replacement allocation functions: the same malloc/free the library uses, plus a count.
void* operator new(std::size_t n) {
  ++gAllocations;
  // malloc(0) may return null, which would look like failure, so zero bytes become one.
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
