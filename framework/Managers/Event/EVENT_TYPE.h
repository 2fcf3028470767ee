#pragma once
#include <cstdint>

namespace Framework::Managers::Event {

// The game events. GAME_END is never posted.
enum class EVENT_TYPE : std::int32_t {
    STAR_REACHED = 0,
    STAR_EXIT = 1,
    STYLE_CHANGED = 2,
    GAME_WIN = 3,
    GAME_END = 4,
    GAME_LOOSE = 5,
};

}  // namespace Framework::Managers::Event
