#pragma once
#include "framework/Common/GlobalVars.h"

// The game's process-wide flags: gameOverFlag, Vibration, Sound.
using GlobalVars = Framework::Common::GlobalVars;
