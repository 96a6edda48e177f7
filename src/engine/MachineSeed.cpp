/*
 * Yields a 32-bit seed, falling back to a mixed clock reading when std::random_device throws.
 */
#include "engine/MachineSeed.h"

#include <chrono>
#include <exception>
#include <random>

namespace bw {

std::uint32_t machineSeed() {
  try {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
  } catch (const std::exception&) {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    static int marker = 0;
    const auto address = reinterpret_cast<std::uintptr_t>(&marker);
    const std::uint64_t mixed =
        (ticks ^ (static_cast<std::uint64_t>(address) << 16)) * 0x9e3779b97f4a7c15ull;
    // Multiplying carries the low, fast-changing clock bits upward, so the high half depends on
    // them too.
    return static_cast<std::uint32_t>(mixed >> 32);
  }
}

}  // namespace bw
