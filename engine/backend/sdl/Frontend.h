#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Error.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// No window can be shown here (no display, or only SDL's invisible offscreen driver).
class NoWindowError : public Error {
  public:
    using Error::Error;
};

struct FrontendOptions {
    std::filesystem::path dataDir;  // screenshots go to <dataDir>/screenshots
    float uiScale = 1;              // the whole UI (canvases, labels, overlay), beyond the display's own scale
    bool vsync = true;
    int msaa = 4;               // samples per pixel; 0 or 1: none
    int width = 0, height = 0;  // 0: as the last run left it, else portrait fitting the display
    bool remember = true;       // size, place and fullscreen kept in the settings store
    std::string title = "Tumblestar";
    std::filesystem::path fontDir;  // DejaVuSans.ttf and DejaVuSans-Bold.ttf; empty: the system's
};

struct FrameStats {
    int drawCalls = 0;
    double submitMs = 0;  // CPU time of the main thread to draw the frame, without showing it
    double engineMs = 0;  // the engine frame's own time (Run measures it)
    double fps = 0;
    long frames = 0;
    int atlasWidth = 0, atlasHeight = 0;  // the UI atlas's texture, grown to what it holds
};

// The window frontend: owns the SDL window, the OpenGL context, the mixer and the controllers.
// It reads the engine's render world and UI to draw, feeds InputFeed with the mouse, touch and
// keys, plays what the audio sources ask and rumbles the engine's haptic impacts. A frame in the
// window is the same Engine::Frame(dt) as headless, followed by DrawFrame.
class Frontend {
  public:
    // Opens the window; throws NoWindowError when there is no display to show it on.
    Frontend(Engine& engine, FrontendOptions options);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // Handles the window system's events; false once the window was closed.
    bool PollEvents();
    // Draws the engine's current state and shows it; writes the screenshots asked for.
    void DrawFrame();
    // Events, an engine frame of the real time passed, drawing; until the window closes or
    // `maxFrames` (> 0) frames have run. Returns the frames run, or kRunsInPage in the browser,
    // where it returns at once and the page's animation frames run the game: the frontend and the
    // engine must then live on after the caller returns.
    long Run(long maxFrames);
    static constexpr long kRunsInPage = -1;

    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void ResizeWindow(int width, int height);
    bool fullscreen() const;
    void SetFullscreen(bool on);
    bool paused() const;
    bool soundOpen() const;
    // Mixer channels sounding now, and clips started since the window opened.
    int soundChannelsPlaying() const;
    long soundsStarted() const;
    // Decoded sound data held, and the volume of the clip streamed from its file (-1: none).
    long soundBytesDecoded() const;
    int soundStreamVolume() const;
    const FrameStats& stats() const;
    // Labels of the last drawn frame whose text overflows its box ("name: \"text\""); none when all fit.
    const std::vector<std::string>& labelOverflows() const;
    void SetOverlayVisible(bool on);
    bool overlayVisible() const;

    // Writes the next "Screenshot<N>.png" of the screenshots folder from the next drawn frame.
    void RequestScreenshot();
    std::filesystem::path screenshotFolder() const;
    // The screenshots written so far, oldest first.
    const std::vector<std::filesystem::path>& screenshots() const;

    // When on, every drawn frame is read back (RGBA, top row first) for lastFrame().
    void KeepFrames(bool on);
    const std::vector<unsigned char>& lastFrame() const;

    // Events put on the window system's queue as the real ones arrive (tests, scripts);
    // positions in window coordinates, from the top left.
    void PushMouseButton(int x, int y, bool down);
    void PushMouseMove(int x, int y);
    void PushFinger(float nx, float ny, bool down);
    void PushFingerMove(float nx, float ny);
    void PushKey(std::string_view keyName, bool down);
    void PushFocus(bool gained);
    // Typed text, as the window system's text input delivers it (UTF-8).
    void PushText(std::string_view text);

  private:
    void PushFingerEvent(unsigned type, float nx, float ny);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
