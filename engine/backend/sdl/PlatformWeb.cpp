#include "engine/backend/sdl/Platform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace engine::sdl::platform {

const char* GlslVersion() { return "#version 300 es"; }

std::pair<std::string, std::string> GlLoader() { return {"WebGL", "2"}; }

void ChooseVideoDriver() {}

void AskForContext() {
    // WebGL2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

std::string LoadGlFunctions() { return {}; }

void EnableMultisample() {}

bool PreferredWindowSize(int& width, int& height) {
    // The canvas fills the page (its style says so); the window takes the page's size.
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 || h < 1) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

namespace {
std::function<bool()> g_step;
bool g_drawn = false;
void Step() {
    if (!g_step()) emscripten_cancel_main_loop();
    if (!g_drawn) {
        g_drawn = true;
        EM_ASM({
            if (Module["tsFirstFrame"]) Module["tsFirstFrame"]();
        });
    }
}
}  // namespace

void RunFrameLoop(std::function<bool()> step) {
    g_step = std::move(step);
    // On the page's animation frames. The caller's stack is kept, not unwound: what the step
    // refers to stays where it is.
    emscripten_set_main_loop(Step, 0, 1);
}

}  // namespace engine::sdl::platform
