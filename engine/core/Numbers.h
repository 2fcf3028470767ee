#pragma once
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// The one conversion for numbers that come from outside the program (content, configuration, the
// settings store, the command line) into the type the code keeps them in. None when the value is
// not finite, not whole where a whole number is wanted, or does not fit: a plain cast would wrap,
// turn into infinity or be undefined.
template <class To, class From>
std::optional<To> CheckedNumber(From v) {
    static_assert(std::is_arithmetic_v<To> && std::is_arithmetic_v<From>);
    if constexpr (std::is_same_v<To, bool> || std::is_same_v<From, bool>) {
        static_assert(!sizeof(To), "booleans are not numbers");
    } else if constexpr (std::is_floating_point_v<From>) {
        if (!std::isfinite(v)) return std::nullopt;
        if constexpr (std::is_floating_point_v<To>) {
            if (std::fabs(static_cast<long double>(v)) > static_cast<long double>(std::numeric_limits<To>::max()))
                return std::nullopt;
            return static_cast<To>(v);
        } else {
            if (v != std::trunc(v)) return std::nullopt;
            // 2^digits is exact in a double, unlike the largest value of a 64-bit integer.
            const From bound = std::ldexp(From(1), std::numeric_limits<To>::digits);
            const From low = std::is_signed_v<To> ? -bound : From(0);
            if (v < low || v >= bound) return std::nullopt;
            return static_cast<To>(v);
        }
    } else {
        if constexpr (std::is_floating_point_v<To>) {
            return static_cast<To>(v);  // every integer of 64 bits or fewer is inside a float's range
        } else {
            if (!std::in_range<To>(v)) return std::nullopt;
            return static_cast<To>(v);
        }
    }
}

// "-2147483648 to 2147483647", for messages.
template <class T>
std::string NumberRange() {
    if constexpr (std::is_floating_point_v<T>) {
        return std::string("a finite number of magnitude up to ") + (sizeof(T) == sizeof(float) ? "3.4e38" : "1.8e308");
    } else {
        return std::to_string(std::numeric_limits<T>::min()) + " to " + std::to_string(std::numeric_limits<T>::max());
    }
}

}  // namespace engine
