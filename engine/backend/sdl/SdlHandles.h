#pragma once
// Owners of the window system's objects; included only by the frontend's sources.
#include <SDL.h>

#include <memory>

namespace engine::sdl {

struct WindowDestroy {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using SdlWindow = std::unique_ptr<SDL_Window, WindowDestroy>;

// SDL_GLContext is a plain pointer: the context is owned as one.
struct GlContextDelete {
    void operator()(void* c) const { SDL_GL_DeleteContext(c); }
};
using SdlGlContext = std::unique_ptr<void, GlContextDelete>;

// SDL itself, from a successful SDL_Init to SDL_Quit (the subsystems started later go with it).
class SdlLibrary {
  public:
    explicit SdlLibrary(Uint32 subsystems);  // throws NoWindowError with SDL's reason
    ~SdlLibrary() { SDL_Quit(); }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

}  // namespace engine::sdl
