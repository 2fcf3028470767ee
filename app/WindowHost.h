#pragma once
#include "app/SessionRunner.h"

namespace engine::sdl {
class Frontend;
}

// A session in the window: each frame handles the window's events, runs the engine's frame and
// draws it; screenshots are the frame as drawn.
class WindowHost final : public SessionHost {
  public:
    WindowHost(engine::Engine& engine, engine::sdl::Frontend& window) : engine_(engine), window_(window) {}
    void Frame(double dt) override;
    // Draws the current frame again into FILE; an error when it cannot be written.
    bool Screenshot(const std::filesystem::path& file, std::string& note) override;
    bool open() const override { return open_; }

  private:
    engine::Engine& engine_;
    engine::sdl::Frontend& window_;
    bool open_ = true;
};
