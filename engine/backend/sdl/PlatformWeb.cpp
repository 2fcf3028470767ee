#include "engine/backend/sdl/Platform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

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
EM_JS(void, TellPageStopped, (const char* why), {
    if (Module["onAbort"]) Module["onAbort"](UTF8ToString(why));
});

std::function<bool()> g_step;
bool g_drawn = false;
void Step() {
    bool go = false;
    try {
        go = g_step();
    } catch (const std::exception& e) {
        // Nothing above the page's frames catches it any more: the page says why the game stopped.
        Log::Error(std::string("the game stopped: ") + e.what());
        TellPageStopped(e.what());
    }
    if (!go) {
        emscripten_cancel_main_loop();
        return;
    }
    if (!g_drawn) {
        g_drawn = true;
        EM_ASM({
            if (Module["tsFirstFrame"]) Module["tsFirstFrame"]();
        });
    }
}
}  // namespace

bool RunFrameLoop(std::function<bool()> step) {
    g_step = std::move(step);
    // On the page's animation frames, from when the caller has returned: no simulated infinite
    // loop, whose unwinding would run the destructors of everything on the caller's stack.
    emscripten_set_main_loop(Step, 0, 0);
    return false;
}

void RestAfterFrame(double) {}

}  // namespace engine::sdl::platform
