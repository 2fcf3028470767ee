/*
 * Runs the game in a real window and checks what a player would see and do, from pixels and clicks
 * to window size, focus, saved place and terminal output. Most tests share one pattern: StartMain
 * loads the scene, input is pushed into the window, Frames carries it through events, engine and
 * drawing, and then the engine's state or the frame read back is checked. Pushed input has no
 * effect until frames run, so the order of those calls matters. Three tests stand apart from the
 * fixture: one builds its own engine and window twice, and two start the game's executable as a
 * separate process and read its error stream.
 */
#include <sys/wait.h>

#include <cstring>
#include <iterator>

#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextMesh.h"
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSprite.h"
#include "game/Level/GameControlModel.h"
#include "tests/window/WindowFixture.h"

TEST_F(WindowFixture, OpensAtTheAskedSizeAndDrawsTheMainMenu) {
    EXPECT_EQ(window->windowSize(), glm::ivec2(kWidth, kHeight));
    // The engine's screen is measured in drawable pixels, which can differ from window coordinates
    // on a high-density display, so it is compared with drawableSize and not with kWidth.
    EXPECT_EQ(e.screenWidth(), window->drawableSize().x);
    EXPECT_EQ(e.screenHeight(), window->drawableSize().y);
    StartMain();
    Frames(5);
    // Four bytes per pixel. Pixel indexes this buffer without a bounds check, so the size is
    // asserted before any colour is read.
    ASSERT_EQ(window->lastFrame().size(), static_cast<size_t>(window->drawableSize().x * window->drawableSize().y * 4));
    EXPECT_TRUE(engine::UiScreen::IsShown("menu")) << engine::UiScreen::ShownList();
    EXPECT_GT(DistinctColours(), 12);  // not blank: the level's backdrop, the logo, the button and its label
    EXPECT_GT(window->stats().drawCalls, 0);
    Keep("menu");
}

// Compares the drawn button with its source picture: the PNG is decoded again from the assets and
// two of its pixels are looked up at the same relative places on screen.
TEST_F(WindowFixture, ThePlayButtonsAreaShowsItsPicture) {
    StartMain();
    Frames(5);
    engine::Button* play = FindButton("Play");
    ASSERT_NE(play, nullptr);
    const auto* img = play->GetComponent<engine::Image>();
    ASSERT_TRUE(img && img->sprite);
    const auto tex = engine::Texture::FromPng(std::string(TS_SOURCE_ASSETS_DIR) + "/" + img->sprite->resourcePath() + ".png",
                                              img->sprite->resourcePath());
    const engine::UiRect r = play->GetComponent<engine::RectTransform>()->ScreenRect();
    // Points left and right of the label, and the sprite's own pixel there tinted by the colour.
    for (float u : {0.12f, 0.88f}) {
        // Half the height is used on both sides, so the sample is the middle row whether rows are
        // counted from the top or the bottom.
        const glm::vec2 p = r.min + r.size * glm::vec2(u, 0.5f);
        const int tx = static_cast<int>(u * static_cast<float>(tex->width()));
        const int ty = tex->height() / 2;
        // Row times width plus column, times four channels. In a picture 100 wide and 40 high, u =
        // 0.12 gives column 12 of row 20, so byte (20 * 100 + 12) * 4 = 8048.
        const auto* px =
            &tex->pixels()[(static_cast<size_t>(ty) * static_cast<size_t>(tex->width()) + static_cast<size_t>(tx)) * 4];
        const Rgb got = Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        // Only an opaque texel can be compared directly; a translucent one would mix with the
        // backdrop on screen.
        EXPECT_EQ(px[3], 255) << "the sample should fall on the button's body";
        // The texel is 0 to 255 and the image's colour a multiplier. The slack of 16 levels leaves
        // room for filtering when the picture is scaled.
        EXPECT_NEAR(got.r, px[0] * img->color.r, 16) << u;
        EXPECT_NEAR(got.g, px[1] * img->color.g, 16) << u;
        EXPECT_NEAR(got.b, px[2] * img->color.b, 16) << u;
    }
}

TEST_F(WindowFixture, AMouseClickOnPlayOpensTheLevelMap) {
    StartMain();
    Frames(5);
    ASSERT_TRUE(engine::UiScreen::IsShown("menu"));
    // Click waits up to 30 frames for exactly one active button of this name, so a second active
    // "Play" would fail the test as surely as a missing one.
    Click("Play");
    Frames(5);
    EXPECT_TRUE(engine::UiScreen::IsShown("map")) << engine::UiScreen::ShownList();
    EXPECT_FALSE(engine::UiScreen::IsShown("menu")) << engine::UiScreen::ShownList();
    Keep("map");
}

TEST_F(WindowFixture, ALevelIsDrawnWithShadedBlocksAndItsBar) {
    StartMain();
    Click("Play");
    Click("Level 1");
    Frames(3);
    EXPECT_TRUE(engine::UiScreen::IsShown("level")) << engine::UiScreen::ShownList();
    // Blocks, hero, star, backdrop and their shading: far more than a cleared screen.
    EXPECT_GT(DistinctColours(), 12);
    Keep("level1");
    // A hint restarts the level with numbered markers over the blocks to tap: 3D text.
    Click("Hints");
    Frames(5);
    const engine::TextMesh* marker = engine::FindObjectOfType<engine::TextMesh>();
    ASSERT_NE(marker, nullptr);
    // The projected point uses the same pixel space as Pixel, bottom left origin, so it can be
    // sampled directly.
    const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(marker->transform().position());
    int white = 0;
    // Searches a square of 40 by 40 pixels around the marker. The marker has to be at least 20
    // pixels from the frame's edges, since Pixel does not clamp its coordinates.
    for (int y = static_cast<int>(at.y) - 20; y < static_cast<int>(at.y) + 20; ++y)
        for (int x = static_cast<int>(at.x) - 20; x < static_cast<int>(at.x) + 20; ++x)
            if (const Rgb p = Pixel(x, y); p.r > 235 && p.g > 235 && p.b > 235) ++white;
    EXPECT_GT(white, 10) << "the marker's number";
    Keep("hint");
    // Goes straight to the model in the scene's container, so level 30 need not be reachable
    // through the map.
    Resolve<GameControlModel>()->LoadLevel(30);
    Frames(3);
    EXPECT_GT(DistinctColours(), 12);
    Keep("level30");
}

TEST_F(WindowFixture, ScreenshotsAreThePngOfTheDrawable) {
    StartMain();
    window->RequestScreenshot();
    engine::ScreenCapture::CaptureScreenshot("Screenshot7.png");
    Frames(1);
    // One frame serves both requests. The named capture is listed first although it was asked for
    // second.
    ASSERT_EQ(window->screenshots().size(), 2u);
    const auto folder = settings.folder() / "screenshots";
    EXPECT_EQ(window->screenshots()[0], folder / "Screenshot7.png");
    // Numbering takes the lowest free number, not the highest plus one: with Screenshot7 present,
    // the next are still 1 and 2.
    EXPECT_EQ(window->screenshots()[1], folder / "Screenshot1.png");
    for (const auto& f : window->screenshots()) {
        // PngSize gives {0, 0} for anything that is not a PNG, so a broken file fails these checks
        // too.
        const auto [w, h] = PngSize(f);
        EXPECT_EQ(w, window->drawableSize().x) << f;
        EXPECT_EQ(h, window->drawableSize().y) << f;
    }
    // F12 takes the next free number.
    window->PushKey("F12", true);
    // Press and release are both queued before the frame, so a key tapped within a single frame
    // must still count.
    window->PushKey("F12", false);
    Frames(1);
    ASSERT_EQ(window->screenshots().size(), 3u);
    EXPECT_EQ(window->screenshots()[2], folder / "Screenshot2.png");
    EXPECT_TRUE(Logged("screenshot saved to " + (folder / "Screenshot2.png").string()));
}

TEST_F(WindowFixture, ResizingChangesTheScreenTheEngineSees) {
    StartMain();
    window->ResizeWindow(800, 600);
    Frames(2);
    EXPECT_EQ(window->windowSize(), glm::ivec2(800, 600));
    EXPECT_EQ(e.screenWidth(), window->drawableSize().x);
    EXPECT_EQ(e.screenHeight(), window->drawableSize().y);
    // 800 * 600 * 4 = 1,920,000 bytes, which holds where one window unit is one drawable pixel.
    EXPECT_EQ(window->lastFrame().size(), static_cast<size_t>(800 * 600 * 4));
}

TEST_F(WindowFixture, LosingFocusPausesTheGameAndReturningResumesIt) {
    StartMain();
    // Sets a known scale first, so that the 1 expected after focus returns is the value from
    // before the pause.
    engine::Time::SetTimeScale(1);
    window->PushFocus(false);
    Frames(1);
    EXPECT_TRUE(window->paused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const double t = engine::Time::time();
    Frames(5);
    // Compared exactly: five frames while paused must not advance the game's clock at all.
    EXPECT_EQ(engine::Time::time(), t);
    window->PushFocus(true);
    Frames(2);
    EXPECT_FALSE(window->paused());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_GT(engine::Time::time(), t);
}

TEST_F(WindowFixture, MouseInWindowCoordinatesReachesTheEngineInDrawablePixelsFromTheBottom) {
    StartMain();
    window->PushMouseMove(100, 200);
    window->PushMouseButton(100, 200, true);
    Frames(1);
    const glm::vec3 p = engine::Input::mousePosition();
    // Scale from window to drawable units. With both at 540 x 960, the point (100, 200) from the
    // top left becomes (100, 760) from the bottom left.
    const glm::vec2 k = glm::vec2(window->drawableSize()) / glm::vec2(window->windowSize());
    EXPECT_FLOAT_EQ(p.x, 100 * k.x);
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(window->drawableSize().y) - 200 * k.y);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    window->PushMouseButton(100, 200, false);
    Frames(1);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

namespace {
// The active buttons of the screens on show, outside scroll views (whose content scrolls out of
// sight on purpose).
void ShownButtons(const engine::SceneObject& o, bool underShown, std::vector<const engine::Button*>& out) {
    // Leaves out the whole subtree, since children of a hidden or dying object are not on show
    // either.
    if (!o.activeInHierarchy() || o.destroyRequested()) return;
    if (o.GetComponent<engine::ScrollRect>()) return;
    // The nearest screen above a button decides, so a nested screen overrides its parent's state.
    // The flag is passed by value and does not leak to siblings. Callers start with false, which
    // leaves out buttons under no screen.
    if (const auto* s = o.GetComponent<engine::UiScreen>()) underShown = s->shown();
    if (const auto* b = o.GetComponent<engine::Button>(); b && underShown && b->isActiveAndEnabled()) out.push_back(b);
    for (int i = 0; i < o.childCount(); ++i) ShownButtons(o.child(i), underShown, out);
}
// The buttons inside scroll views, open or locked: they may scroll out of sight up and down, never sideways.
void ScrolledButtons(const engine::SceneObject& o, bool inScroll, std::vector<const engine::Button*>& out) {
    if (!o.activeInHierarchy() || o.destroyRequested()) return;
    // Once set, the flag stays set for everything below, including a button on the scroll view's
    // own object.
    inScroll = inScroll || o.GetComponent<engine::ScrollRect>();
    // Unlike ShownButtons, this does not ask whether the button is enabled, so locked levels are
    // collected as well.
    if (const auto* b = o.GetComponent<engine::Button>(); b && inScroll) out.push_back(b);
    for (int i = 0; i < o.childCount(); ++i) ScrolledButtons(o.child(i), inScroll, out);
}
}  // namespace

// Every button of the menu, the map and a level lies inside the window, from a tall phone (9:21)
// to landscape; at the player's UI scale 1.5 too, where the buttons are that much larger.
class ControlsInside : public WindowFixture, public ::testing::WithParamInterface<float> {};

TEST_P(ControlsInside, AfterAResizeEveryControlIsInsideTheWindow) {
    const float uiScale = GetParam();
    // The fixture's constructor has already opened a window at scale 1, so only another scale
    // needs a new one.
    if (uiScale != 1) Open(uiScale);
    StartMain();
    // The scale reaches the canvases: the play button is uiScale times its size at scale 1, as far
    // as the layout's width still fits the window.
    for (int i = 0; i < 30 && !FindButton("Play"); ++i) Frames(1);
    ASSERT_NE(FindButton("Play"), nullptr);
    const glm::vec2 play = FindButton("Play")->GetComponent<engine::RectTransform>()->ScreenRect().size;
    // Pixels per layout unit, for a layout of 1080 x 1920. At 540 x 960 both ratios are 0.5; scale
    // 1.5 would give 0.75, but the width caps it at 0.5. The button is then 280 x 90 pixels at
    // both scales.
    const float unit = std::min(std::min(window->drawableSize().x / 1080.0f, window->drawableSize().y / 1920.0f) * uiScale,
                                window->drawableSize().x / 1080.0f);
    EXPECT_NEAR(play.x, 560 * unit, 1.0f);
    EXPECT_NEAR(play.y, 180 * unit, 1.0f);
    struct Shape {
        int w, h;
    };
    // The order matters: each screen is reached by a click on the one before it, and the level
    // only through the map.
    for (const std::string screen : {"menu", "map", "level"}) {
        if (screen == "map") Click("Play");
        if (screen == "level") Click("Level 1");
        // The first shape is 9:21. The last is the opening size again, so the picture kept and the
        // click to the next screen both happen there.
        for (const Shape s :
             {Shape{360, 840}, Shape{360, 780}, Shape{900, 600}, Shape{700, 700}, Shape{1280, 600}, Shape{540, 960}}) {
            window->ResizeWindow(s.w, s.h);
            // Gives the resize event and the layout that follows it time to settle before
            // rectangles are read.
            Frames(3);
            ASSERT_TRUE(engine::UiScreen::IsShown(screen)) << engine::UiScreen::ShownList();
            const glm::vec2 size = window->drawableSize();
            std::vector<const engine::Button*> buttons;
            for (const auto& r : engine::Engine::Current().activeScene().roots()) ShownButtons(*r, false, buttons);
            // Guards against an empty list, with which the loop below would pass without checking
            // anything.
            EXPECT_GE(buttons.size(), 1u) << screen;
            for (const engine::Button* b : buttons) {
                const engine::UiRect r = b->GetComponent<engine::RectTransform>()->ScreenRect();
                // Half a pixel of slack on each side allows for rounding in the layout.
                EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= size.x + 0.5f && r.max().y <= size.y + 0.5f)
                    << screen << " " << s.w << "x" << s.h << ": " << b->gameObject().Path() << " at (" << r.min.x << ", "
                    << r.min.y << ") size (" << r.size.x << ", " << r.size.y << ")";
            }
            if (screen == "map") {
                std::vector<const engine::Button*> levels;
                for (const auto& r : engine::Engine::Current().activeScene().roots()) ScrolledButtons(*r, false, levels);
                EXPECT_GE(levels.size(), 5u);
                for (const engine::Button* b : levels) {
                    const engine::UiRect r = b->GetComponent<engine::RectTransform>()->ScreenRect();
                    EXPECT_TRUE(r.min.x >= -0.5f && r.max().x <= size.x + 0.5f)
                        << s.w << "x" << s.h << ": " << b->gameObject().Path() << " at x " << r.min.x << " width " << r.size.x;
                }
            }
            // And the frame read back is the new size.
            EXPECT_EQ(window->lastFrame().size(), static_cast<size_t>(size.x * size.y * 4));
        }
        // The scale goes into the name times ten, as in "resized-map-ui15", so the second run does
        // not overwrite the pictures of the first.
        Keep("resized-" + screen + (uiScale != 1 ? "-ui" + std::to_string(static_cast<int>(uiScale * 10)) : ""));
    }
}
// Test names may not contain a point, so the scales are named UiScale10 and UiScale15.
INSTANTIATE_TEST_SUITE_P(WindowFixture, ControlsInside, ::testing::Values(1.0f, 1.5f),
                         [](const auto& info) { return "UiScale" + std::to_string(static_cast<int>(info.param * 10)); });

TEST_F(WindowFixture, ATouchFingerIsThePrimaryPointerInDrawablePixels) {
    StartMain();
    // Finger positions are fractions of the window from the top left. 0.75 down is 0.25 up from
    // the bottom, so at 540 x 960 the pointer is at (135, 240).
    window->PushFinger(0.25f, 0.75f, true);
    Frames(1);
    const glm::vec3 p = engine::Input::mousePosition();
    EXPECT_FLOAT_EQ(p.x, 0.25f * static_cast<float>(window->drawableSize().x));
    EXPECT_FLOAT_EQ(p.y, 0.25f * static_cast<float>(window->drawableSize().y));
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_EQ(engine::Input::touchCount(), 1);
    window->PushFinger(0.25f, 0.75f, false);
    Frames(1);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

// The window comes back as it was left: the next start reads size and place from the store.
TEST(WindowPlace, SizeAndPlaceComeBackAtTheNextStart) {
    TempSettings settings;
    RegisterGameComponents();
    // Width and height are not set here, unlike in the fixture, so the second window's size has to
    // come from the store.
    engine::sdl::FrontendOptions o;
    o.dataDir = settings.folder();
    o.vsync = false;
    o.msaa = 0;
    {
        // The inner scope ends the first run before the store is read; the window goes first, then
        // the engine it refers to.
        engine::Engine e{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
        engine::sdl::Frontend w(e, o);
        w.ResizeWindow(480, 720);
        // Lets the window take in the resize before it closes; no frame is needed.
        w.PollEvents();
    }
    EXPECT_EQ(settings.store().GetInt("window.width"), 480);
    EXPECT_EQ(settings.store().GetInt("window.height"), 720);
    EXPECT_EQ(settings.store().GetInt("window.fullscreen"), 0);
    settings.Reopen();
    engine::Engine e{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    engine::sdl::Frontend w(e, o);
    EXPECT_EQ(w.windowSize(), glm::ivec2(480, 720));
    EXPECT_EQ(e.screenWidth(), w.drawableSize().x);
}

// Without a display the game says so in one line that names --headless, and exits with 1.
TEST(NoDisplay, TheGameSaysSoAndNamesHeadless) {
    TempSettings settings;
    const auto err = settings.folder() / "err.txt";
    // Unsets the variables that could lead SDL to a display, including a forced video driver. The
    // quotes keep paths with spaces whole, and only the error stream is kept.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(TS_GAME_EXE) +
                            "' --frames 2 --data-dir '" + (settings.folder() / "data").string() + "' --log-level off 2>'" +
                            err.string() + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    // WEXITSTATUS means something only for a process that exited normally, so this must hold
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(err);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("--headless"), std::string::npos) << all;
    // Exactly one newline: one complete line, with nothing from the libraries around it.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1) << all;
}

// Whatever the sound hardware, the terminal gets the game's own log lines only: the sound
// library's complaints on a machine without a sound card stay off it.
TEST(SoundDevice, OnlyTheGamesOwnLinesReachTheTerminal) {
    TempSettings settings;
    const auto err = settings.folder() / "err.txt";
    // Without SDL_AUDIODRIVER, SDL looks for sound hardware itself. Leak detection is off because
    // an AddressSanitizer leak report would add foreign lines to the error stream and change the
    // exit code.
    const std::string cmd = "env -u SDL_AUDIODRIVER ASAN_OPTIONS=detect_leaks=0 '" + std::string(TS_GAME_EXE) +
                            "' --frames 3 --data-dir '" + (settings.folder() / "data").string() + "' --log-level info 2>'" +
                            err.string() + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(err);
    int sound = 0;
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 can match only at the start of the line, so this is a prefix test;
        // an empty line fails it too.
        EXPECT_EQ(line.rfind("[", 0), 0u) << "not a line of the game's log: " << line;
        if (line.find("sound") != std::string::npos) {
            ++sound;
            EXPECT_NE(line.find("[info]"), std::string::npos) << line;
        }
    }
    // None is fine as well: a machine with working sound need not mention it.
    EXPECT_LE(sound, 1);
}

TEST_F(WindowFixture, ImmediateLabelsAndTheDeveloperOverlayAreDrawn) {
    StartMain();
    Click("Play");  // the map: a plain backdrop at the top left
    Frames(3);
    // Colours and draw calls are taken before the overlay opens, on the same screen, as the
    // baseline for the checks below.
    const int plain = DistinctColours();
    const int calls = window->stats().drawCalls;
    // F3 shows the overlay: text in the top left corner, and more draw calls.
    window->PushKey("F3", true);
    window->PushKey("F3", false);
    Frames(2);
    EXPECT_GT(window->stats().drawCalls, calls);
    int light = 0;
    // Pixel counts y from the bottom, so the top band has the high values: in a frame 960 high,
    // rows 900 to 947, and columns 12 to 199.
    for (int y = window->drawableSize().y - 60; y < window->drawableSize().y - 12; ++y)
        for (int x = 12; x < 200; ++x)
            if (const Rgb p = Pixel(x, y); p.r > 200 && p.g > 200 && p.b > 200) ++light;
    EXPECT_GT(light, 50) << "the overlay's text";
    EXPECT_GE(DistinctColours(), plain);
    Keep("overlay");
}
