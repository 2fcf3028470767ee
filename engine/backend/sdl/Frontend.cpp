/*
 * Opens the game's window, draws each engine frame into it and runs the frame loop. The
 * constructor builds the parts in order of need, from fonts through SDL, window and OpenGL context
 * to the renderers, mixer and labels, and then hooks into the engine's modules; the Impl
 * destructor undoes those hooks. Run repeats events, Engine::Frame and DrawFrame. DrawFrame draws
 * scene, UI and labels into the back buffer, takes the captures from it and only then swaps.
 * Nearly all state lives in Impl, which both steps and the small accessors share.
 */
#include "engine/backend/sdl/Frontend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/backend/sdl/FrontendImpl.h"
#include "engine/backend/sdl/Gl.h"
#include "engine/backend/sdl/Platform.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"

namespace engine::sdl {

namespace {

// CPU time of this thread: what submitting a frame costs us, without the waits on the driver.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The window system's own offscreen drivers show nothing: unless asked for, they are no window.
void CheckRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string d = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An invisible driver passes only when SDL_VIDEODRIVER names that same one: "dummy" picked by
    // SDL itself throws, while "dummy" asked for goes on.
    if ((d == "offscreen" || d == "dummy" || d == "evdev") && !(asked && d == asked))
        throw NoWindowError("no display (only SDL's invisible \"" + d + "\" video driver is available)");
}

// Must run before SDL's video part starts, because the driver choice is read there. The touch hint
// stops SDL from making touch events out of mouse events, which would report one press twice.
void AskForVideo() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    platform::ChooseVideoDriver();
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
}

}  // namespace

// Every step owns what it made: a throw anywhere here gives back everything made before it.
Frontend::Frontend(Engine& engine, FrontendOptions options) : impl_(std::make_unique<Impl>(engine, std::move(options))) {
    Impl& m = *impl_;
    // The fonts first: a missing or damaged one stops the start with its name, before any window.
    for (int f = 0; f < Fonts::kFaces; ++f)
        m.faces[f] = std::make_unique<FontFace>(Fonts::File(static_cast<Fonts::Face>(f), m.options.fontDir));
    AskForVideo();
    m.sdl.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Only after the start is it known which driver SDL took.
    CheckRealDisplay();
    // Controllers are optional: a failure here is logged and the game starts without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warningf("no game controllers: {}", SDL_GetError());
    OpenWindow opened = OpenGlWindow(m.options);
    m.window = std::move(opened.window);
    m.gl = std::move(opened.gl);

    engine.Module<EventSystem>().SetUiScale(m.options.uiScale);
    // The label scale below and the first frame read m.drawable, so it is filled in first.
    m.UpdateDrawable();
    m.atlas = std::make_unique<Atlas>();
    // Fonts keeps references to the atlas and both faces, so these are made earlier and must
    // outlive it.
    m.fonts = std::make_unique<Fonts>(*m.atlas, *m.faces[Fonts::kRegular], *m.faces[Fonts::kBold]);
    m.ui = std::make_unique<UiRenderer>(*m.atlas, *m.fonts, engine.assetsDir());
    m.scene = std::make_unique<SceneRenderer>();
    m.mixer = std::make_unique<Mixer>(engine, engine.assetsDir());

    // Drawable pixels for each unit of window width, never below 1, times the UI scale: 2560 over
    // 1280 at a UI scale of 1.5 gives 3. The inner max keeps a width of 0 from dividing.
    const float scale =
        std::max(1.0f, static_cast<float>(m.drawable.x) / static_cast<float>(std::max(opened.width, 1))) * m.options.uiScale;
    m.labels = std::make_unique<LabelLayer>(m.window.get(), m.gl.get(), *m.faces[Fonts::kRegular], *m.faces[Fonts::kBold], scale);

    engine.Module<RenderWorld>().SetScreenAttached(true);
    // The handler holds a reference to Impl, so the connection must be cut before Impl goes; its
    // destructor does that.
    m.fedConnection = engine.Module<InputSystem>().fed.Connect([&m](const InputSystem::Fed& f) { m.OnFed(f); });
    auto& haptics = engine.Module<Haptics>();
    // A haptics backend that is already set stays in place.
    if (!haptics.backend()) haptics.SetBackend(std::make_unique<RumbleBackend>(m.controllers));
}

Frontend::~Frontend() = default;

// Also runs when the constructor throws half way, hence the checks for what was really made. The
// body comes before the members are destroyed, so the window is still there to have its geometry
// saved.
Frontend::Impl::~Impl() {
    // FindModule may give null, in which case there is nothing left to disconnect from.
    if (fedConnection != 0)
        if (auto* in = engine.FindModule<InputSystem>()) in->fed.Disconnect(fedConnection);
    if (window) SaveGeometry(true);
    if (auto* w = engine.FindModule<RenderWorld>()) w->SetScreenAttached(false);
    for (SDL_GameController* c : controllers->open) SDL_GameControllerClose(c);
    // Emptied so that no closed controller stays in the list.
    controllers->open.clear();
    if (textInput) SDL_StopTextInput();
}

std::filesystem::path Frontend::Impl::NextScreenshot() const {
    const std::filesystem::path dir = options.dataDir / "screenshots";
    // Takes the lowest free number: with 1 and 3 on disk the answer is 2. Nothing is reserved, so
    // the file has to be written before the next name is asked for.
    for (int n = 1;; ++n) {
        std::filesystem::path p = dir / ("Screenshot" + std::to_string(n) + ".png");
        if (!std::filesystem::exists(p)) return p;
    }
}

void Frontend::Impl::Capture(const std::filesystem::path& file) {
    std::vector<unsigned char> px;
    ReadBack(px);
    if (WritePng(file, drawable.x, drawable.y, px)) {
        // Only files really written are listed.
        shots.push_back(file);
        Log::Infof("screenshot saved to {}", file.string());
    } else {
        Log::Errorf("screenshot not written: cannot write {}", file.string());
    }
}

void Frontend::Impl::ReadBack(std::vector<unsigned char>& out) const {
    const size_t row = static_cast<size_t>(drawable.x) * 4;
    out.resize(row * static_cast<size_t>(drawable.y));
    std::vector<unsigned char> tmp(out.size());
    // Rows without padding, as the row arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds the finished frame only until the swap, so this must be called before
    // it.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, tmp.data());
    // OpenGL gives the bottom row first; the copy turns the image over. With a height of 3, row 0
    // comes from row 2.
    for (int y = 0; y < drawable.y; ++y)
        std::memcpy(&out[row * static_cast<size_t>(y)], &tmp[row * static_cast<size_t>(drawable.y - 1 - y)], row);
    // The window shows no transparency.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
}

void Frontend::DrawFrame() {
    Impl& m = *impl_;
    const double start = ThreadCpuMs();
    // Starts from zero each frame; every pass below adds its own calls.
    m.stats.drawCalls = 0;
    m.mixer->Update();
    m.stats.drawCalls += m.scene->Draw(m.engine, *m.ui, m.drawable);
    m.ui->BuildScreen(m.engine, m.drawable, m.engine.time().unscaledTime);
    glViewport(0, 0, m.drawable.x, m.drawable.y);
    m.stats.drawCalls += m.ui->DrawScreen(m.drawable);
    m.stats.drawCalls += m.scene->DrawOverUi(m.engine);
    // Set again so that the labels cover the whole drawable, whatever viewport the pass before
    // used.
    glViewport(0, 0, m.drawable.x, m.drawable.y);
    // The stats handed over still carry the previous frame's submitMs and atlas size, which are
    // set further down.
    m.stats.drawCalls += m.labels->Draw(m.engine, m.stats, m.drawable, m.paused, m.overlay, m.options.uiScale);
    // Taken before the captures and the swap, so neither counts as submitting.
    m.stats.submitMs = ThreadCpuMs() - start;
    m.stats.atlasWidth = m.atlas->size().x;
    m.stats.atlasHeight = m.atlas->size().y;

    // Screenshots are the frame as drawn, before it is shown.
    for (const std::string& p : m.engine.Module<RenderWorld>().TakeCaptureRequests()) {
        std::filesystem::path file(p);
        // A relative name lands in the screenshots folder, an absolute one is used as it is.
        if (file.is_relative()) file = m.options.dataDir / "screenshots" / file;
        m.Capture(file);
    }
    // Each name is looked up after the previous file was written, so several requests get
    // different numbers, all showing this same frame.
    for (; m.pendingShots > 0; --m.pendingShots) m.Capture(m.NextScreenshot());
    if (m.keepFrames) m.ReadBack(m.frame);
    SDL_GL_SwapWindow(m.window.get());
    // What the first frame did not need is made once it is on show, after the next one, so that
    // the menu comes up without waiting for it.
    if (m.stats.frames == 1) m.scene->PrepareLater();

    // Counted after the check above, so frames is 1 there during the second call.
    ++m.stats.frames;
    ++m.fpsFrames;
    const double since = MsSince(m.fpsFrom);
    // An average over at least half a second: 30 frames in 500 ms give 60.
    if (since >= 500) {
        m.stats.fps = static_cast<double>(m.fpsFrames) * 1000.0 / since;
        m.fpsFrames = 0;
        m.fpsFrom = Clock::now();
    }
}

long Frontend::Run(long maxFrames) {
    // Held by the step itself: in the browser the frames run after this call has returned.
    struct Loop {
        long frames = 0;
        Clock::time_point last = Clock::now();
    };
    // Shared with the step, so the counters live as long as either the step or this call needs
    // them.
    auto loop = std::make_shared<Loop>();
    const bool ran = platform::RunFrameLoop([this, loop, maxFrames]() -> bool {
        Impl& m = *impl_;
        long& frames = loop->frames;
        // A closed window ends the loop before another frame is run or counted.
        if (!PollEvents()) return false;
        const auto now = Clock::now();
        // A long stall (a dragged window, a debugger) counts as a quarter of a second at most.
        const double dt = std::clamp(std::chrono::duration<double>(now - loop->last).count(), 0.0, 0.25);
        // Measured from the start of one step to the start of the next, so drawing and waiting
        // count as passed time too.
        loop->last = now;
        const auto t0 = Clock::now();
        m.engine.Frame(dt);
        m.stats.engineMs = MsSince(t0);
        DrawFrame();
        ++frames;
        // Zero or a negative maxFrames sets no limit.
        if (maxFrames > 0 && frames >= maxFrames) return false;
        // Without vsync the swap does not pace the loop, so the time this step took is passed on
        // for a rest.
        if (!m.options.vsync) platform::RestAfterFrame(MsSince(now));
        return true;
    });
    // When the loop was not run here there is no count yet, and the caller gets kRunsInPage.
    return ran ? loop->frames : kRunsInPage;
}

glm::ivec2 Frontend::drawableSize() const { return impl_->drawable; }
bool Frontend::paused() const { return impl_->paused; }
bool Frontend::soundOpen() const { return impl_->mixer && impl_->mixer->open(); }
int Frontend::soundChannelsPlaying() const { return impl_->mixer ? impl_->mixer->playingChannels() : 0; }
long Frontend::soundsStarted() const { return impl_->mixer ? impl_->mixer->started() : 0; }
long Frontend::soundBytesDecoded() const { return impl_->mixer ? impl_->mixer->decodedBytes() : 0; }
// -1 stands for no mixer as well as for no streamed clip.
int Frontend::soundStreamVolume() const { return impl_->mixer ? impl_->mixer->streamVolume() : -1; }
const FrameStats& Frontend::stats() const { return impl_->stats; }
const std::vector<std::string>& Frontend::labelOverflows() const { return impl_->ui->overflows(); }
void Frontend::SetOverlayVisible(bool on) { impl_->overlay = on; }
bool Frontend::overlayVisible() const { return impl_->overlay; }
// Only counted here; the next DrawFrame writes the files.
void Frontend::RequestScreenshot() { ++impl_->pendingShots; }
std::filesystem::path Frontend::screenshotFolder() const { return impl_->options.dataDir / "screenshots"; }
const std::vector<std::filesystem::path>& Frontend::screenshots() const { return impl_->shots; }
// Turning this off leaves the last frame read back in place, so lastFrame then returns an old
// image.
void Frontend::KeepFrames(bool on) { impl_->keepFrames = on; }
const std::vector<unsigned char>& Frontend::lastFrame() const { return impl_->frame; }

}  // namespace engine::sdl
