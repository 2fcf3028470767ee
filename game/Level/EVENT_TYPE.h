#pragma once
#include <cstdint>

// The game's events by name, as session scripts wait on them and recordings keep them. GAME_END
// is never raised.
enum class EVENT_TYPE : std::int32_t {
    STAR_REACHED = 0,
    STAR_EXIT = 1,
    STYLE_CHANGED = 2,
    GAME_WIN = 3,
    GAME_END = 4,
    GAME_LOOSE = 5,
};
