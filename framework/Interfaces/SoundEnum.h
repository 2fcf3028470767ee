#pragma once
#include <cstdint>

namespace Framework::Interfaces {

// The sounds the audio system knows.
enum class SoundEnum : std::int32_t { BG_MUSIC = 0 };

}  // namespace Framework::Interfaces
