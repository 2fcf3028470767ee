/*
 * Draws bounded integers from the seeded generator and reaches the running engine's own source.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

int Random::Below(int n) {
    if (n <= 0) return 0;
    // Rejection sampling keeps every value equally likely.
    const std::uint32_t range = static_cast<std::uint32_t>(n);
    // A multiple of range: for n = 10 it is 4294967290, so the six highest draws are repeated.
    const std::uint32_t limit =
        static_cast<std::uint32_t>(std::mt19937::max()) - (static_cast<std::uint32_t>(std::mt19937::max()) % range);
    std::uint32_t v;
    do { v = static_cast<std::uint32_t>(gen_()); } while (v >= limit);
    return static_cast<int>(v % range);
}

Random& Random::Global() { return Engine::Current().random(); }

}  // namespace engine
