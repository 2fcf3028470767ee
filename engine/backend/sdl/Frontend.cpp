#include "engine/backend/sdl/Frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui_freetype.h>

#include "engine/backend/sdl/Atlas.h"
#include "engine/backend/sdl/Fonts.h"
#include "engine/backend/sdl/Gl.h"
#include "engine/backend/sdl/ImGuiToolUi.h"
#include "engine/backend/sdl/Mixer.h"
#include "engine/backend/sdl/Rumble.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/ToolUi.h"

namespace engine::sdl {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// CPU time of this thread: what submitting a frame costs us, without the waits on the driver.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string KeyName(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// The window system's own offscreen drivers show nothing: unless asked for, they are no window.
void CheckRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string d = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((d == "offscreen" || d == "dummy" || d == "evdev") && !(asked && d == asked))
        throw NoWindowError("no display (only SDL's invisible \"" + d + "\" video driver is available)");
}

const char* kKeyX = "window.x";
const char* kKeyY = "window.y";
const char* kKeyW = "window.width";
const char* kKeyH = "window.height";
const char* kKeyFull = "window.fullscreen";

}  // namespace

struct Frontend::Impl {
    Engine& engine;
    FrontendOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool sdlVideo = false;
    std::unique_ptr<FontFace> faces[Fonts::kFaces];
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<Fonts> fonts;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<Mixer> mixer;
    std::shared_ptr<Controllers> controllers = std::make_shared<Controllers>();
    bool imgui = false;
    ImFont* labelFont = nullptr;
    ImFont* labelBold = nullptr;
    glm::ivec2 drawable{1, 1};
    FrameStats stats;
    bool overlay = false;
    bool paused = false;
    bool keepFrames = false;
    std::vector<unsigned char> frame;
    std::vector<std::filesystem::path> shots;
    int pendingShots = 0;
    int pendingFullscreen = 0;
    int altsHeld = 0;
    int fedConnection = 0;
    int primaryFinger = -1;
    SDL_FingerID primaryId = 0;
    int fingers = 0;
    bool textInput = false;
    bool geometryDirty = false;
    Clock::time_point lastGeometrySave = Clock::now();
    Clock::time_point fpsFrom = Clock::now();
    long fpsFrames = 0;

    Impl(Engine& e, FrontendOptions o) : engine(e), options(std::move(o)) {}

    glm::vec2 ToDrawable(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(ww, 1));
        const float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(wh, 1));
        return {static_cast<float>(x) * sx, static_cast<float>(drawable.y) - static_cast<float>(y) * sy};
    }

    void UpdateDrawable() {
        int w = 1, h = 1;
        SDL_GL_GetDrawableSize(window, &w, &h);
        drawable = {std::max(w, 1), std::max(h, 1)};
        engine.SetScreenSize(drawable.x, drawable.y);
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        engine.Module<EventSystem>().SetPixelDensity(static_cast<float>(drawable.x) / static_cast<float>(std::max(ww, 1)));
    }

    void SaveGeometry(bool force) {
        if (!options.remember || !geometryDirty) return;
        if (!force && MsSince(lastGeometrySave) < 1000) return;
        SettingsStore* s = SettingsStore::TryCurrent();
        if (!s) return;
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        s->SetInt(kKeyFull, full ? 1 : 0);
        if (!full && !(SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
            int x, y, w, h;
            SDL_GetWindowPosition(window, &x, &y);
            SDL_GetWindowSize(window, &w, &h);
            s->SetInt(kKeyX, x);
            s->SetInt(kKeyY, y);
            s->SetInt(kKeyW, w);
            s->SetInt(kKeyH, h);
        }
        geometryDirty = false;
        lastGeometrySave = Clock::now();
    }

    void Pause(bool on) {
        if (on == paused) return;
        paused = on;
        Time::SetPaused(Time::kWindowPause, on);
        if (mixer) mixer->SetPaused(on);
        Log::Info(on ? "window in the background: game paused" : "window back: game resumed");
    }

    void ToggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        geometryDirty = true;
        UpdateDrawable();
    }

    std::filesystem::path NextScreenshot() const {
        const std::filesystem::path dir = options.dataDir / "screenshots";
        for (int n = 1;; ++n) {
            std::filesystem::path p = dir / ("Screenshot" + std::to_string(n) + ".png");
            if (!std::filesystem::exists(p)) return p;
        }
    }

    void Capture(const std::filesystem::path& file) {
        std::vector<unsigned char> px;
        ReadBack(px);
        if (WritePng(file, drawable.x, drawable.y, px)) {
            shots.push_back(file);
            Log::Infof("screenshot saved to {}", file.string());
        } else {
            Log::Errorf("screenshot not written: cannot write {}", file.string());
        }
    }

    void ReadBack(std::vector<unsigned char>& out) const {
        const size_t row = static_cast<size_t>(drawable.x) * 4;
        out.resize(row * static_cast<size_t>(drawable.y));
        std::vector<unsigned char> tmp(out.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, tmp.data());
        for (int y = 0; y < drawable.y; ++y)
            std::memcpy(&out[row * static_cast<size_t>(y)], &tmp[row * static_cast<size_t>(drawable.y - 1 - y)], row);
        // The window shows no transparency.
        for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    }

    // A real key goes into the engine's input feed like any other; the window's own keys are
    // taken from the feed (OnFed), so a scripted or replayed key does what a real one does.
    void HandleKey(const SDL_KeyboardEvent& k, bool down) {
        const std::string name = KeyName(k.keysym.sym);
        if (!down) {
            InputFeed::KeyUp(name);
            return;
        }
        if (k.repeat == 0) {
            InputFeed::KeyDown(name);
            return;
        }
        // A held key's repeats edit a focused field; the first press types through the feed.
        if (auto* es = engine.FindModule<EventSystem>(); es && es->focused()) {
            if (k.keysym.sym == SDLK_BACKSPACE) InputFeed::Type("\b");
            if (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) InputFeed::Type("\n");
        }
    }

    void OnFed(const InputSystem::Fed& f) {
        using Kind = InputSystem::Fed::Kind;
        if (f.kind != Kind::KeyDown && f.kind != Kind::KeyUp) return;
        const bool down = f.kind == Kind::KeyDown;
        if (f.text == "left alt" || f.text == "right alt") {
            altsHeld = std::max(0, altsHeld + (down ? 1 : -1));
            return;
        }
        if (!down) return;
        // Acted on at the next event poll, outside any frame: fullscreen changes the screen size.
        if (f.text == "f11" || (altsHeld > 0 && f.text == "return")) ++pendingFullscreen;
        else if (f.text == "f3") overlay = !overlay;
        else if (f.text == "f12") ++pendingShots;
    }

    void Handle(const SDL_Event& e, bool& open) {
        if (imgui) ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: open = false; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateDrawable();
                        geometryDirty = true;
                        break;
                    case SDL_WINDOWEVENT_MOVED: geometryDirty = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        altsHeld = 0;  // an Alt+Tab away may never bring its Alt's release
                        Pause(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: Pause(false); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                const glm::vec2 p = ToDrawable(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) InputFeed::PointerDown(p.x, p.y);
                else InputFeed::PointerUp(p.x, p.y);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const glm::vec2 p = ToDrawable(e.motion.x, e.motion.y);
                InputFeed::PointerMove(p.x, p.y);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // The first finger down is the primary pointer until it lifts.
                const glm::vec2 p{e.tfinger.x * static_cast<float>(drawable.x), (1 - e.tfinger.y) * static_cast<float>(drawable.y)};
                if (e.type == SDL_FINGERDOWN) {
                    ++fingers;
                    InputFeed::SetTouchCount(fingers);
                    if (primaryFinger < 0) {
                        primaryFinger = 1;
                        primaryId = e.tfinger.fingerId;
                        InputFeed::PointerDown(p.x, p.y);
                    }
                } else if (e.type == SDL_FINGERUP) {
                    fingers = std::max(0, fingers - 1);
                    InputFeed::SetTouchCount(fingers);
                    if (primaryFinger >= 0 && e.tfinger.fingerId == primaryId) {
                        primaryFinger = -1;
                        InputFeed::PointerUp(p.x, p.y);
                    }
                } else if (primaryFinger >= 0 && e.tfinger.fingerId == primaryId) {
                    InputFeed::PointerMove(p.x, p.y);
                }
                break;
            }
            case SDL_KEYDOWN: HandleKey(e.key, true); break;
            case SDL_KEYUP: HandleKey(e.key, false); break;
            case SDL_TEXTINPUT: InputFeed::Type(e.text.text); break;
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    controllers->open.push_back(c);
                    Log::Infof("controller attached: {}", SDL_GameControllerName(c));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (size_t i = 0; i < controllers->open.size(); ++i) {
                    SDL_GameController* c = controllers->open[i];
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which) {
                        SDL_GameControllerClose(c);
                        controllers->open.erase(controllers->open.begin() + static_cast<long>(i));
                        break;
                    }
                }
                break;
            default: break;
        }
    }

    void DrawLabelsAndOverlay() {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImGuiIO& io = ImGui::GetIO();
        const float fx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1;
        const float fy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1;
        if (auto* gui = engine.FindModule<ImmediateGui>(); gui && gui->labelCount() > 0) {
            ImDrawList* dl = ImGui::GetForegroundDrawList();
            for (int i = 0; i < gui->labelCount(); ++i) {
                const ImmediateGui::Label& l = gui->label(i);
                const bool bold = l.style.fontStyle == FontStyle::Bold || l.style.fontStyle == FontStyle::BoldAndItalic;
                // Sizes in window points: the player's scale, and the same size at any pixel density.
                const float size = static_cast<float>(l.style.fontSize > 0 ? l.style.fontSize : 14) * options.uiScale;
                const Color& c = l.style.textColor;
                const ImVec2 at(l.rect.min.x / fx, l.rect.min.y / fy);
                dl->PushClipRect(at, ImVec2(at.x + l.rect.size.x * options.uiScale + 400, at.y + l.rect.size.y * options.uiScale + 200));
                dl->AddText(bold ? labelBold : labelFont, size, at, ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)), l.text.c_str());
                dl->PopClipRect();
            }
        }
        if (auto* tools = engine.FindModule<ToolPanels>(); tools && !tools->empty()) {
            ImGuiToolUi ui({fx, fy});
            tools->Run(ui);
            tools->SetCaptured(io.WantCaptureMouse, io.WantTextInput);
        }
        if (overlay) {
            ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
            ImGui::SetNextWindowBgAlpha(0.6f);
            ImGui::Begin("Developer", nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
            auto* physics = engine.FindModule<PhysicsWorld>();
            ImGui::Text("frame   %.2f ms", 1000.0 / std::max(stats.fps, 1e-3));
            ImGui::Text("engine  %.2f ms", stats.engineMs);
            ImGui::Text("draw    %.2f ms", stats.submitMs);
            ImGui::Text("fps     %.0f", stats.fps);
            ImGui::Text("draws   %d", stats.drawCalls);
            ImGui::Text("bodies  %d", physics ? physics->bodyCount() : 0);
            ImGui::Text("screen  %d x %d%s", drawable.x, drawable.y, paused ? "  (paused)" : "");
            ImGui::End();
        }
        ImGui::Render();
        ImDrawData* dd = ImGui::GetDrawData();
        for (int i = 0; i < dd->CmdListsCount; ++i) stats.drawCalls += dd->CmdLists[i]->CmdBuffer.Size;
        ImGui_ImplOpenGL3_RenderDrawData(dd);
        // The labels' glyphs are on the GPU since the first frame: their pixels need no copy here.
        if (io.Fonts->TexPixelsAlpha8 || io.Fonts->TexPixelsRGBA32) io.Fonts->ClearTexData();
    }
};

Frontend::Frontend(Engine& engine, FrontendOptions options) : impl_(std::make_unique<Impl>(engine, std::move(options))) {
    Impl& m = *impl_;
    // The fonts first: a missing or damaged one stops the start with its name, before any window.
    for (int f = 0; f < Fonts::kFaces; ++f) m.faces[f] = std::make_unique<FontFace>(Fonts::File(static_cast<Fonts::Face>(f), m.options.fontDir));
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a Wayland session, asking Wayland only prints its complaint before X11 is tried.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw NoWindowError(std::string("no display: ") + SDL_GetError());
    m.sdlVideo = true;
    try {
        CheckRealDisplay();
    } catch (...) {
        SDL_Quit();
        m.sdlVideo = false;
        throw;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warningf("no game controllers: {}", SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const int msaa = m.options.msaa > 1 ? m.options.msaa : 0;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);

    // Portrait, fitting the display; or as the last run left it, when that still fits a display.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = m.options.height > 0 ? m.options.height : static_cast<int>(usable.h * 0.9);
    int w = m.options.width > 0 ? m.options.width : h * 9 / 16;
    if (m.options.width <= 0 && w > usable.w * 0.9) {
        w = static_cast<int>(usable.w * 0.9);
        h = w * 16 / 9;
    }
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED), y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    bool full = false;
    SettingsStore* store = SettingsStore::TryCurrent();
    if (m.options.remember && store && m.options.width <= 0 && store->HasKey(kKeyW)) {
        const int sw = store->GetInt(kKeyW), sh = store->GetInt(kKeyH), sx = store->GetInt(kKeyX), sy = store->GetInt(kKeyY);
        full = store->GetInt(kKeyFull) == 1;
        if (sw >= 200 && sh >= 200 && sw <= 16384 && sh <= 16384) {
            w = sw;
            h = sh;
        }
        const SDL_Point at{sx + 40, sy + 40};
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect b;
            if (SDL_GetDisplayBounds(d, &b) == 0 && SDL_PointInRect(&at, &b)) {
                x = sx;
                y = sy;
            }
        }
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    m.window = SDL_CreateWindow(m.options.title.c_str(), x, y, w, h, flags);
    if (!m.window && msaa) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        m.window = SDL_CreateWindow(m.options.title.c_str(), x, y, w, h, flags);
    }
    if (!m.window) {
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw NoWindowError("cannot open a window: " + why);
    }
    m.gl = SDL_GL_CreateContext(m.window);
    if (!m.gl) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(m.window);
        SDL_Quit();
        throw NoWindowError("no OpenGL 3.3 context: " + why);
    }
    SDL_GL_MakeCurrent(m.window, m.gl);
    glewExperimental = GL_TRUE;
    if (const GLenum err = glewInit(); err != GLEW_OK) {
        SDL_GL_DeleteContext(m.gl);
        SDL_DestroyWindow(m.window);
        SDL_Quit();
        throw NoWindowError(std::string("OpenGL functions not found: ") + reinterpret_cast<const char*>(glewGetErrorString(err)));
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    if (SDL_GL_SetSwapInterval(m.options.vsync ? 1 : 0) != 0 && m.options.vsync) Log::Warningf("vsync not available: {}", SDL_GetError());
    Log::Infof("window {}x{} on \"{}\", OpenGL {} ({})", w, h, SDL_GetCurrentVideoDriver(),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (msaa) glEnable(GL_MULTISAMPLE);

    engine.Module<EventSystem>().SetUiScale(m.options.uiScale);
    m.UpdateDrawable();
    m.atlas = std::make_unique<Atlas>();
    m.fonts = std::make_unique<Fonts>(*m.atlas, *m.faces[Fonts::kRegular], *m.faces[Fonts::kBold]);
    m.ui = std::make_unique<UiRenderer>(*m.atlas, *m.fonts, engine.assetsDir());
    m.scene = std::make_unique<SceneRenderer>();
    m.mixer = std::make_unique<Mixer>(engine, engine.assetsDir());

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    float ddpi = 96;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 96;
    const float scale = std::max(1.0f, static_cast<float>(m.drawable.x) / static_cast<float>(std::max(w, 1))) * m.options.uiScale;
    // The labels read the same checked bytes, through FreeType too.
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false;
    auto face = [&](Fonts::Face f, float px) {
        const std::vector<unsigned char>& b = m.faces[f]->bytes();
        return io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(b.data()), static_cast<int>(b.size()), px, &cfg);
    };
    m.labelFont = face(Fonts::kRegular, 18.0f * scale);
    m.labelBold = face(Fonts::kBold, 48.0f);
    if (!m.labelFont || !m.labelBold || !io.Fonts->Build()) throw Error("the immediate-mode labels cannot build their fonts");
    io.FontDefault = m.labelFont;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(scale);
    ImGui_ImplSDL2_InitForOpenGL(m.window, m.gl);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    m.imgui = true;

    engine.Module<RenderWorld>().SetScreenAttached(true);
    m.fedConnection = engine.Module<InputSystem>().fed.Connect([&m](const InputSystem::Fed& f) { m.OnFed(f); });
    auto& haptics = engine.Module<Haptics>();
    if (!haptics.backend()) haptics.SetBackend(std::make_unique<RumbleBackend>(m.controllers));
}

Frontend::~Frontend() {
    Impl& m = *impl_;
    if (m.fedConnection != 0)
        if (auto* in = m.engine.FindModule<InputSystem>()) in->fed.Disconnect(m.fedConnection);
    if (m.window) m.SaveGeometry(true);
    if (auto* w = m.engine.FindModule<RenderWorld>()) w->SetScreenAttached(false);
    for (SDL_GameController* c : m.controllers->open) SDL_GameControllerClose(c);
    m.controllers->open.clear();
    if (m.textInput) SDL_StopTextInput();
    m.mixer.reset();
    if (m.imgui) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    m.scene.reset();
    m.ui.reset();
    m.fonts.reset();
    m.atlas.reset();
    if (m.gl) SDL_GL_DeleteContext(m.gl);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.sdlVideo) SDL_Quit();
}

bool Frontend::PollEvents() {
    Impl& m = *impl_;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.Handle(e, open);
    for (; m.pendingFullscreen > 0; --m.pendingFullscreen) m.ToggleFullscreen();
    // Typing goes to a focused input field through the window system's text input.
    const auto* es = m.engine.FindModule<EventSystem>();
    const bool wantText = es && es->focused();
    if (wantText != m.textInput) {
        m.textInput = wantText;
        if (wantText) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    m.SaveGeometry(false);
    return open;
}

void Frontend::DrawFrame() {
    Impl& m = *impl_;
    const double start = ThreadCpuMs();
    m.stats.drawCalls = 0;
    m.mixer->Update();
    m.stats.drawCalls += m.scene->Draw(m.engine, *m.ui, m.drawable);
    m.ui->BuildScreen(m.engine, m.drawable, m.engine.time().unscaledTime);
    glViewport(0, 0, m.drawable.x, m.drawable.y);
    m.stats.drawCalls += m.ui->DrawScreen(m.drawable);
    m.stats.drawCalls += m.scene->DrawOverUi(m.engine);
    glViewport(0, 0, m.drawable.x, m.drawable.y);
    m.DrawLabelsAndOverlay();
    m.stats.submitMs = ThreadCpuMs() - start;
    m.stats.atlasWidth = m.atlas->size().x;
    m.stats.atlasHeight = m.atlas->size().y;

    // Screenshots are the frame as drawn, before it is shown.
    for (const std::string& p : m.engine.Module<RenderWorld>().TakeCaptureRequests()) {
        std::filesystem::path file(p);
        if (file.is_relative()) file = m.options.dataDir / "screenshots" / file;
        m.Capture(file);
    }
    for (; m.pendingShots > 0; --m.pendingShots) m.Capture(m.NextScreenshot());
    if (m.keepFrames) m.ReadBack(m.frame);
    SDL_GL_SwapWindow(m.window);

    ++m.stats.frames;
    ++m.fpsFrames;
    const double since = MsSince(m.fpsFrom);
    if (since >= 500) {
        m.stats.fps = static_cast<double>(m.fpsFrames) * 1000.0 / since;
        m.fpsFrames = 0;
        m.fpsFrom = Clock::now();
    }
}

long Frontend::Run(long maxFrames) {
    Impl& m = *impl_;
    long frames = 0;
    auto last = Clock::now();
    while (PollEvents()) {
        const auto now = Clock::now();
        // A long stall (a dragged window, a debugger) counts as a quarter of a second at most.
        const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.25);
        last = now;
        const auto t0 = Clock::now();
        m.engine.Frame(dt);
        m.stats.engineMs = MsSince(t0);
        DrawFrame();
        ++frames;
        if (maxFrames > 0 && frames >= maxFrames) break;
        if (!m.options.vsync) {
            // Without vsync, about 120 frames a second are plenty.
            const double spent = MsSince(now);
            if (spent < 8) SDL_Delay(static_cast<Uint32>(8 - spent));
        }
    }
    return frames;
}

glm::ivec2 Frontend::drawableSize() const { return impl_->drawable; }

glm::ivec2 Frontend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

void Frontend::ResizeWindow(int width, int height) {
    SDL_SetWindowSize(impl_->window, width, height);
    impl_->UpdateDrawable();
    impl_->geometryDirty = true;
}

bool Frontend::fullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
void Frontend::SetFullscreen(bool on) {
    if (on != fullscreen()) impl_->ToggleFullscreen();
}
bool Frontend::paused() const { return impl_->paused; }
bool Frontend::soundOpen() const { return impl_->mixer && impl_->mixer->open(); }
int Frontend::soundChannelsPlaying() const { return impl_->mixer ? impl_->mixer->playingChannels() : 0; }
long Frontend::soundsStarted() const { return impl_->mixer ? impl_->mixer->started() : 0; }
const FrameStats& Frontend::stats() const { return impl_->stats; }
const std::vector<std::string>& Frontend::labelOverflows() const { return impl_->ui->overflows(); }
void Frontend::SetOverlayVisible(bool on) { impl_->overlay = on; }
bool Frontend::overlayVisible() const { return impl_->overlay; }
void Frontend::RequestScreenshot() { ++impl_->pendingShots; }
std::filesystem::path Frontend::screenshotFolder() const { return impl_->options.dataDir / "screenshots"; }
const std::vector<std::filesystem::path>& Frontend::screenshots() const { return impl_->shots; }
void Frontend::KeepFrames(bool on) { impl_->keepFrames = on; }
const std::vector<unsigned char>& Frontend::lastFrame() const { return impl_->frame; }

void Frontend::PushMouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(impl_->window);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void Frontend::PushMouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(impl_->window);
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void Frontend::PushFinger(float nx, float ny, bool down) { PushFingerEvent(down ? SDL_FINGERDOWN : SDL_FINGERUP, nx, ny); }

void Frontend::PushFingerMove(float nx, float ny) { PushFingerEvent(SDL_FINGERMOTION, nx, ny); }

void Frontend::PushFingerEvent(unsigned type, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

void Frontend::PushKey(std::string_view keyName, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(impl_->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDL_GetKeyFromName(std::string(keyName).c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void Frontend::PushFocus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(impl_->window);
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

}  // namespace engine::sdl

namespace engine::sdl {

void Frontend::PushText(std::string_view text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(impl_->window);
    const size_t n = std::min(text.size(), sizeof(e.text.text) - 1);
    std::memcpy(e.text.text, text.data(), n);
    e.text.text[n] = 0;
    SDL_PushEvent(&e);
}

}  // namespace engine::sdl
