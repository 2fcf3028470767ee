#pragma once
#include <cstddef>

// Counts heap allocations made through operator new in this program.
namespace bench {
std::size_t AllocationCount();
}
