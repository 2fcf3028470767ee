#pragma once
#include <cstdint>

namespace Framework::Common {

// The player's device switches, process-wide: the switch models write them, the vibration systems
// (and the audio) read them. The game knows them as GlobalVars (game/Components/GlobalVars.h).
struct DeviceSwitches {
    // 1 when vibration is switched on; both vibration systems vibrate only then.
    static inline std::int32_t Vibration = 0;
    // 1 when sound is switched on.
    static inline std::int32_t Sound = 0;
};

}  // namespace Framework::Common
