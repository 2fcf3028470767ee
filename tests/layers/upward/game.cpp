// Does not build: the game cannot see the executables above it.
#include "app/App.h"
