#pragma once
#include <cstdint>

#include "engine/di/ICommand.h"

// What a button, popup or advert dispatches to play a chosen level: the 32-bit level number.
// LoadLevelCommand carries it out; the composition root registers it under this name, so the
// screens that ask need not see the controllers the command drives.
class ILoadLevelCommand : public engine::di::Command<std::int32_t> {};
