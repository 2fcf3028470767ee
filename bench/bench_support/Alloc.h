#pragma once
#include <cstddef>

// Counts heap allocations in this program: every malloc, calloc, realloc and aligned allocation
// (operator new included) in an optimised build; what goes through operator new under the
// address sanitizer.
namespace bench {
std::size_t AllocationCount();
}
