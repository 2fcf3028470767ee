/*
 * Plays a haptic impact on the open controllers, both motors alike.
 */
#include "engine/backend/sdl/Rumble.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

void RumbleBackend::OneShot(int durationMs, int amplitude) {
    // 257 stretches 0..255 exactly over the 16-bit range: 255 * 257 = 65535.
    const auto strength = static_cast<Uint16>(std::clamp(amplitude, 0, 255) * 257);
    for (SDL_GameController* c : controllers_->open)
        SDL_GameControllerRumble(c, strength, strength, static_cast<Uint32>(std::max(durationMs, 0)));
}

}  // namespace engine::sdl
