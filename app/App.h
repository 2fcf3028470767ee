#pragma once
#include "app/AppOptions.h"

// Runs the game as the options ask; returns the exit code.
int RunApp(const AppOptions& options);
