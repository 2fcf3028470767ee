/*
 * Implements a 32-bit integer that is held as a sum with a random offset. The operators read both
 * operands through GetValue, compute in 64 bits, and build a new SafeInt, which draws its own
 * offset from RandomOffset. Sums, differences, products and quotients are cut back to 32 bits by
 * Wrap.
 */
#include "framework/Security/SafeTypes/SafeInt.h"

#include <atomic>
#include <limits>
#include <random>

namespace Framework::Security::SafeTypes {

namespace {
// Keeps the low 32 bits by way of unsigned types: 2147483648 becomes −2147483648.
std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }
}  // namespace

std::int32_t SafeInt::RandomOffset() {
    // Every mask gets its own generator with its own seed: a process-wide sequence started from
    // the system's entropy and spread by SplitMix64.
    static std::atomic<std::uint64_t> next{std::random_device{}() | static_cast<std::uint64_t>(std::random_device{}()) << 32};
    // fetch_add returns the state before the step, so the constant is added again to get this
    // call's own state; the atomic step keeps concurrent callers from drawing the same one.
    std::uint64_t z = next.fetch_add(0x9E3779B97F4A7C15ULL) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    std::mt19937 gen(static_cast<std::uint32_t>(z ^ (z >> 31)));
    return std::uniform_int_distribution<std::int32_t>(-1000, 999)(gen);
}

SafeInt::SafeInt(std::int32_t v) : SafeInt(v, RandomOffset()) {}

// Widening first avoids signed overflow. For 2147483647 and offset 1 the stored sum wraps to
// −2147483648, and GetValue wraps back to 2147483647.
SafeInt::SafeInt(std::int32_t v, std::int32_t o) : offset(o), value(Wrap(static_cast<std::int64_t>(v) + o)) {}

std::int32_t SafeInt::GetValue() const { return Wrap(static_cast<std::int64_t>(value) - offset); }

void SafeInt::Dispose() {
    offset = 0;
    value = 0;
}

std::string SafeInt::ToString() const { return std::to_string(GetValue()); }

SafeInt operator+(const SafeInt& a, const SafeInt& b) {
    return SafeInt(Wrap(static_cast<std::int64_t>(a.GetValue()) + b.GetValue()));
}
SafeInt operator-(const SafeInt& a, const SafeInt& b) {
    return SafeInt(Wrap(static_cast<std::int64_t>(a.GetValue()) - b.GetValue()));
}
SafeInt operator*(const SafeInt& a, const SafeInt& b) {
    return SafeInt(Wrap(static_cast<std::int64_t>(a.GetValue()) * b.GetValue()));
}

SafeInt operator/(const SafeInt& a, const SafeInt& b) {
    const std::int64_t x = a.GetValue(), y = b.GetValue();
    if (y == 0) return SafeInt(0);
    return SafeInt(Wrap(x / y));  // in 64 bits the smallest value over −1 cannot overflow; Wrap folds it back
}

SafeInt operator%(const SafeInt& a, const SafeInt& b) {
    const std::int64_t x = a.GetValue(), y = b.GetValue();
    if (y == 0) return SafeInt(a.GetValue());
    // The remainder is smaller in magnitude than the divisor, so the cast loses nothing; in 64
    // bits the smallest value % −1 is a plain 0.
    return SafeInt(static_cast<std::int32_t>(x % y));
}

}  // namespace Framework::Security::SafeTypes
