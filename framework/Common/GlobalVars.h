#pragma once
#include <cstdint>

namespace Framework::Common {

// Process-wide flags shared by the framework and the game. The game names it ::GlobalVars
// (game/Components/GlobalVars.h); it lives here because framework code (vibration systems, switch
// models, the level loader) reads and writes it, and includes only point down.
struct GlobalVars {
    // The current level is decided (won or lost); cleared by every level load and restart.
    static inline bool gameOverFlag = false;
    // 1 when vibration is switched on; both vibration systems vibrate only then.
    static inline std::int32_t Vibration = 0;
    // 1 when sound is switched on.
    static inline std::int32_t Sound = 0;
};

}  // namespace Framework::Common
