// Does not build: the framework cannot see the game above it.
#include "game/Level/Finish.h"
