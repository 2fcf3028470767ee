#pragma once
// The window frontend's insides, shared by its sources: Frontend.cpp (opening, drawing, the
// frame loop), FrontendWindow.cpp (the window and its geometry) and FrontendInput.cpp (events).
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/Atlas.h"
#include "engine/backend/sdl/FontFace.h"
#include "engine/backend/sdl/Fonts.h"
#include "engine/backend/sdl/Frontend.h"
#include "engine/backend/sdl/LabelLayer.h"
#include "engine/backend/sdl/Mixer.h"
#include "engine/backend/sdl/Rumble.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/UiRenderer.h"
#include "engine/input/InputSystem.h"

namespace engine::sdl {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A window with its OpenGL 3.3 context current and GLEW loaded, placed as the options and the
// stored geometry say.
struct OpenWindow {
    SdlWindow window;
    SdlGlContext gl;
    int width = 0, height = 0;  // as asked for, in window points
};
// Throws NoWindowError when no window or context can be had.
OpenWindow OpenGlWindow(const FrontendOptions& options);

// Members are destroyed in reverse order: the sound and the renderers (GL objects) before the
// context, the context before the window, the window before SDL itself.
struct Frontend::Impl {
    Engine& engine;
    FrontendOptions options;
    std::unique_ptr<FontFace> faces[Fonts::kFaces];
    std::optional<SdlLibrary> sdl;
    SdlWindow window;
    SdlGlContext gl;
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<Fonts> fonts;
    std::unique_ptr<UiRenderer> ui;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<LabelLayer> labels;
    std::unique_ptr<Mixer> mixer;
    std::shared_ptr<Controllers> controllers = std::make_shared<Controllers>();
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
    // What is not a member's own: the engine's hooks, the controllers and text input.
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // FrontendWindow.cpp
    glm::vec2 ToDrawable(int x, int y) const;
    void UpdateDrawable();
    void SaveGeometry(bool force);
    void ToggleFullscreen();
    bool isFullscreen() const;

    // FrontendInput.cpp
    void Handle(const SDL_Event& e, bool& open);
    void HandleKey(const SDL_KeyboardEvent& k, bool down);
    void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type);
    void HandleController(const SDL_ControllerDeviceEvent& d, Uint32 type);
    void HandleWindowEvent(const SDL_WindowEvent& w, bool& open);
    void OnFed(const InputSystem::Fed& f);
    void Pause(bool on);

    // Frontend.cpp
    std::filesystem::path NextScreenshot() const;
    void Capture(const std::filesystem::path& file);
    void ReadBack(std::vector<unsigned char>& out) const;
};

}  // namespace engine::sdl
