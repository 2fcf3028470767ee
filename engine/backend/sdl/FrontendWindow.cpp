// The window: opening it with its OpenGL context, its size in pixels, and its place and size kept
// for the next run.
#include <algorithm>
#include <string>

#include "engine/backend/sdl/FrontendImpl.h"
#include "engine/backend/sdl/Gl.h"
#include "engine/backend/sdl/Platform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"

namespace engine::sdl {

namespace {

const char* kKeyX = "window.x";
const char* kKeyY = "window.y";
// Also the sign that a geometry was stored at all: Place ignores the other keys when this one is
// absent.
const char* kKeyW = "window.width";
const char* kKeyH = "window.height";
const char* kKeyFull = "window.fullscreen";

// Has to run before SDL_CreateWindow, which picks the pixel format from these attributes. With
// msaa 0, multisampling is asked to be off.
void AskForGl(int msaa) {
    platform::AskForContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);
}

struct Placement {
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED), y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int w = 0, h = 0;
    bool full = false;
};

// Portrait, fitting the display; or as the last run left it, when that still fits a display.
Placement Place(const FrontendOptions& options) {
    Placement p;
    // Stays in use as the fallback when the display's usable area cannot be read.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    p.h = options.height > 0 ? options.height : static_cast<int>(usable.h * 0.9);
    // Nine by sixteen: a usable height of 1000 gives 900 high and 506 wide.
    p.w = options.width > 0 ? options.width : p.h * 9 / 16;
    // On a narrow display the width leads instead: with 400x1000 usable, 506 exceeds 360, so the
    // window becomes 360x640.
    if (options.width <= 0 && p.w > usable.w * 0.9) {
        p.w = static_cast<int>(usable.w * 0.9);
        p.h = p.w * 16 / 9;
    }
    if (options.width <= 0) platform::PreferredWindowSize(p.w, p.h);
    SettingsStore* store = SettingsStore::TryCurrent();
    // An explicit width from the options wins over the stored geometry, position and fullscreen
    // state included.
    if (!options.remember || !store || options.width > 0 || !store->HasKey(kKeyW)) return p;
    const int sw = store->GetInt(kKeyW), sh = store->GetInt(kKeyH), sx = store->GetInt(kKeyX), sy = store->GetInt(kKeyY);
    p.full = store->GetInt(kKeyFull) == 1;
    // A stored size outside 200 to 16384 is ignored and the computed one kept; the stored position
    // is still tried.
    if (sw >= 200 && sh >= 200 && sw <= 16384 && sh <= 16384) {
        p.w = sw;
        p.h = sh;
    }
    // Tests a point 40 in from the stored corner, so some of the window must lie on a display.
    // With one 1920 wide display, a stored x of 1900 tests 1940, misses, and the window opens
    // centred.
    const SDL_Point at{sx + 40, sy + 40};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(d, &b) == 0 && SDL_PointInRect(&at, &b)) {
            p.x = sx;
            p.y = sy;
        }
    }
    return p;
}

}  // namespace

SdlLibrary::SdlLibrary(Uint32 subsystems) {
    if (SDL_Init(subsystems) != 0) throw NoWindowError(std::string("no display: ") + SDL_GetError());
}

OpenWindow OpenGlWindow(const FrontendOptions& options) {
    // One sample means no multisampling, so 1 is treated as 0.
    const int msaa = options.msaa > 1 ? options.msaa : 0;
    AskForGl(msaa);
    const Placement p = Place(options);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (p.full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    OpenWindow o;
    o.width = p.w;
    o.height = p.h;
    o.window.reset(SDL_CreateWindow(options.title.c_str(), p.x, p.y, p.w, p.h, flags));
    // Some drivers offer no multisampled format. The window is tried again without it before
    // giving up.
    if (!o.window && msaa) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        o.window.reset(SDL_CreateWindow(options.title.c_str(), p.x, p.y, p.w, p.h, flags));
    }
    if (!o.window) throw NoWindowError(std::string("cannot open a window: ") + SDL_GetError());
    o.gl.reset(SDL_GL_CreateContext(o.window.get()));
    if (!o.gl) throw NoWindowError(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(o.window.get(), o.gl.get());
    if (const std::string err = platform::LoadGlFunctions(); !err.empty())
        throw NoWindowError("OpenGL functions not found: " + err);
    // Clears errors left over from loading the functions, so that a later glGetError does not
    // report them as its own.
    while (glGetError() != GL_NO_ERROR) {}
    // Missing vsync is not fatal, and it is worth a warning only when it was asked for.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Warningf("vsync not available: {}", SDL_GetError());
    Log::Infof("window {}x{} on \"{}\", OpenGL {} ({})", p.w, p.h, SDL_GetCurrentVideoDriver(),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (msaa) platform::EnableMultisample();
    return o;
}

// Turns window points with y downwards into drawable pixels with y upwards. With an 800x600 window
// over a 1600x1200 drawable, (100, 50) becomes (200, 1100).
glm::vec2 Frontend::Impl::ToDrawable(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    const float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(wh, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(drawable.y) - static_cast<float>(y) * sy};
}

void Frontend::Impl::UpdateDrawable() {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window.get(), &w, &h);
    // Kept at 1 or more, so that later divisions by the size cannot meet a zero.
    drawable = {std::max(w, 1), std::max(h, 1)};
    engine.SetScreenSize(drawable.x, drawable.y);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    // Pixels per window point, taken from the width alone: 1600 over 800 gives 2.
    engine.Module<EventSystem>().SetPixelDensity(static_cast<float>(drawable.x) / static_cast<float>(std::max(ww, 1)));
}

// The desktop flag contains the plain fullscreen bit, so a nonzero result covers both kinds of
// fullscreen.
bool Frontend::Impl::isFullscreen() const { return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Frontend::Impl::SaveGeometry(bool force) {
    if (!options.remember || !geometryDirty) return;
    // Returns with geometryDirty still set, so a later poll stores the change.
    if (!force && MsSince(lastGeometrySave) < 1000) return;
    SettingsStore* s = SettingsStore::TryCurrent();
    if (!s) return;
    const bool full = isFullscreen();
    s->SetInt(kKeyFull, full ? 1 : 0);
    // The place and size are stored only for a normal window. Otherwise the last normal ones stay
    // in the store, ready for when the window is windowed again.
    if (!full && !(SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
        int x, y, w, h;
        SDL_GetWindowPosition(window.get(), &x, &y);
        SDL_GetWindowSize(window.get(), &w, &h);
        s->SetInt(kKeyX, x);
        s->SetInt(kKeyY, y);
        s->SetInt(kKeyW, w);
        s->SetInt(kKeyH, h);
    }
    geometryDirty = false;
    lastGeometrySave = Clock::now();
}

void Frontend::Impl::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window.get(), isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    geometryDirty = true;
    // Updated at once, so the engine has the new size without waiting for the resize event.
    UpdateDrawable();
}

glm::ivec2 Frontend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window.get(), &w, &h);
    return {w, h};
}

void Frontend::ResizeWindow(int width, int height) {
    SDL_SetWindowSize(impl_->window.get(), width, height);
    impl_->UpdateDrawable();
    impl_->geometryDirty = true;
}

bool Frontend::fullscreen() const { return impl_->isFullscreen(); }
void Frontend::SetFullscreen(bool on) {
    // There is only a toggle underneath, so it runs only when the state differs.
    if (on != fullscreen()) impl_->ToggleFullscreen();
}

}  // namespace engine::sdl
