// Does not build: the engine cannot see the framework above it.
#include "framework/Managers/AudioSystem.h"
