#pragma once
#include <memory>
#include <vector>

#include "engine/haptics/HapticsBackend.h"

struct _SDL_GameController;

namespace engine::sdl {

// The game controllers attached now; shared with the haptics backend so that it does nothing
// once the frontend is gone.
struct Controllers {
    std::vector<_SDL_GameController*> open;
};

// Haptic impacts as controller rumble: the impact's amplitude sets both motors' strength for its
// duration. Without a controller nothing happens.
class RumbleBackend final : public HapticsBackend {
  public:
    explicit RumbleBackend(std::shared_ptr<Controllers> c) : controllers_(std::move(c)) {}
    int apiLevel() const override { return 26; }
    void OneShot(int durationMs, int amplitude) override;
    void Vibrate(int durationMs) override { OneShot(durationMs, 192); }

  private:
    std::shared_ptr<Controllers> controllers_;
};

}  // namespace engine::sdl
