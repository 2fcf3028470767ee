#pragma once

// Registers the game's component classes (and the framework's) with the engine's registry; idempotent.
void RegisterGameComponents();
