/*
 * Gives the desktop's answers to the platform questions: SDL is asked for an OpenGL 3.3 core
 * context, GLEW finds its functions, and the frame loop blocks its caller until the step returns
 * false.
 */
#include "engine/backend/sdl/Platform.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/backend/sdl/Gl.h"

namespace engine::sdl::platform {

const char* GlslVersion() { return "#version 330 core"; }

std::pair<std::string, std::string> GlLoader() { return {"GLEW", reinterpret_cast<const char*>(glewGetString(GLEW_VERSION))}; }

void ChooseVideoDriver() {
    // Without a Wayland session, asking Wayland only prints its complaint before X11 is tried.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
}

// SDL reads these when the context is created, so they come before it. 3.3 core has to agree with
// the 330 core that GlslVersion puts on the shaders.
void AskForContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
}

std::string LoadGlFunctions() {
    // glewInit reads this flag, so it is set first.
    glewExperimental = GL_TRUE;
    if (const GLenum err = glewInit(); err != GLEW_OK) return reinterpret_cast<const char*>(glewGetErrorString(err));
    return {};
}

void EnableMultisample() { glEnable(GL_MULTISAMPLE); }

bool PreferredWindowSize(int&, int&) { return false; }

bool RunFrameLoop(std::function<bool()> step) {
    while (step()) {}
    return true;
}

// The cast drops the fraction: 5.5 ms spent leaves 2.5, so the rest is 2 ms.
void RestAfterFrame(double spentMs) {
    // About 120 frames a second are plenty.
    if (spentMs < 8) SDL_Delay(static_cast<Uint32>(8 - spentMs));
}

}  // namespace engine::sdl::platform
