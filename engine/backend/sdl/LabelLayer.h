#pragma once
#include <glm/glm.hpp>

#include "engine/backend/sdl/SdlHandles.h"

struct ImFont;

namespace engine {
class Engine;
}

namespace engine::sdl {

class FontFace;
struct FrameStats;

// The immediate-mode labels and the developer overlay, drawn through Dear ImGui over everything
// else. Owns ImGui's context and its SDL and OpenGL backends, in the window's GL context.
class LabelLayer {
  public:
    // `scale` sizes the overlay's font and style; the faces' bytes must outlive the layer.
    LabelLayer(SDL_Window* window, SDL_GLContext gl, const FontFace& regular, const FontFace& bold, float scale);
    ~LabelLayer();
    LabelLayer(const LabelLayer&) = delete;
    LabelLayer& operator=(const LabelLayer&) = delete;

    void ProcessEvent(const SDL_Event& e);
    // Draws the engine's labels and, when `overlay`, the frame's figures; returns the draw calls.
    int Draw(Engine& engine, const FrameStats& stats, glm::ivec2 drawable, bool paused, bool overlay, float uiScale);

  private:
    struct Context {
        Context();
        ~Context();
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;
    } context_;
    ImFont* labelFont_ = nullptr;
    ImFont* labelBold_ = nullptr;
    bool sdlBackend_ = false;
    bool glBackend_ = false;
};

}  // namespace engine::sdl
