#pragma once
#include <compare>
#include <cstdint>
#include <type_traits>

namespace Framework::Managers::Event {

// A kind of event on the bus: a 32-bit number, made from any enumeration a game names its events
// with, so the bus knows no game's events.
struct EventKind {
    std::int32_t value = 0;

    constexpr EventKind() = default;
    constexpr explicit EventKind(std::int32_t v) : value(v) {}
    template <class E>
    requires std::is_enum_v<E>
    constexpr EventKind(E e) : value(static_cast<std::int32_t>(e)) {}  // NOLINT: converts by design
    constexpr explicit operator std::int32_t() const { return value; }

    friend constexpr bool operator==(EventKind, EventKind) = default;
    friend constexpr auto operator<=>(EventKind, EventKind) = default;
};

}  // namespace Framework::Managers::Event
