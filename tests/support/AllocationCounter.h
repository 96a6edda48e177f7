#pragma once

#include <cstddef>

namespace bw::test {

// Counts heap allocations made through operator new in this test program.
std::size_t allocationCount();

}  // namespace bw::test
