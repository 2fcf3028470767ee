#pragma once
#include <cstdint>

#include "framework/Common/DeviceSwitches.h"

// The game's process-wide switches, the very ones the framework's switch models and vibration
// systems use: Vibration and Sound (1 = on). Whether the level in play is decided is the level
// session's (LevelSession::decided).
struct GlobalVars {
    static inline std::int32_t& Vibration = Framework::Common::DeviceSwitches::Vibration;
    static inline std::int32_t& Sound = Framework::Common::DeviceSwitches::Sound;
};
