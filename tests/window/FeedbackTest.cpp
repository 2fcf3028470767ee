#include <cmath>
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/scene/FindObjects.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/Hero.h"
#include "game/Configs/DeveloperMode.h"
#include "engine/ui/InputField.h"
#include "engine/haptics/Haptics.h"
#include "engine/backend/sdl/Rumble.h"
#include "app/SessionRunner.h"
#include "app/SessionScript.h"
#include "app/WindowHost.h"
#include "engine/input/InputFeed.h"
#include "tests/window/WindowFixture.h"

#include <sstream>

namespace {
// Throws instead of returning null, so callers can use the reference directly and a missing source
// fails the test by its name.
engine::AudioSource& SourceNamed(const char* name) {
    for (auto* s : engine::FindObjectsOfType<engine::AudioSource>())
        if (s->gameObject().name() == name) return *s;
    throw std::runtime_error(std::string("no audio source ") + name);
}

// Window coordinates of a world point seen by the main camera.
glm::ivec2 OnWindow(const engine::sdl::Frontend& w, const glm::vec3& world) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    // Screen points are drawable pixels from the bottom, mouse events window units from the top; y
    // is therefore flipped in drawable pixels before it is scaled. With a 1080 × 1920 drawable in
    // a 540 × 960 window, k is 0.5 and (200, 1800) becomes (100, 60).
    const glm::vec2 k = glm::vec2(w.windowSize()) / glm::vec2(w.drawableSize());
    return {static_cast<int>(s.x * k.x), static_cast<int>((static_cast<float>(w.drawableSize().y) - s.y) * k.y)};
}
}  // namespace

TEST_F(WindowFixture, MusicPlaysAndATappedBlockSoundsUntilMuted) {
    StartMain();
    ASSERT_TRUE(window->soundOpen());
    EXPECT_GE(window->soundChannelsPlaying(), 1);  // the music loop
    EXPECT_EQ(window->soundsStarted(), 1);         // only the music so far
    // The music streams from its file: decoded whole it would hold megabytes.
    EXPECT_EQ(window->soundStreamVolume(), 128);
    EXPECT_LT(window->soundBytesDecoded(), 256 * 1024);
    Click("Play");
    Click("Level 1");
    Frames(2);
    const long before = window->soundsStarted();  // the music and the buttons' clicks
    engine::SceneObject* block = nullptr;
    for (auto* r : engine::FindObjectsOfType<engine::MeshRenderer>())
        if (r->gameObject().Path().find("Block1") != std::string::npos) block = &r->gameObject();
    ASSERT_NE(block, nullptr);
    const glm::ivec2 at = OnWindow(*window, block->transform().position());
    window->PushMouseButton(at.x, at.y, true);
    window->PushMouseButton(at.x, at.y, false);
    Frames(1);
    engine::AudioSource& sound = SourceNamed("Sound");
    EXPECT_EQ(sound.oneShotCount(), 1);
    EXPECT_EQ(window->soundsStarted(), before + 1);
    // M mutes everything through the volume, and again brings it back.
    window->PushKey("M", true);
    window->PushKey("M", false);
    Frames(1);
    EXPECT_EQ(sound.volume, 0);
    EXPECT_EQ(SourceNamed("Music").volume, 0);
    EXPECT_EQ(window->soundStreamVolume(), 0);
    window->PushKey("M", true);
    window->PushKey("M", false);
    Frames(1);
    EXPECT_EQ(sound.volume, 1);
    EXPECT_EQ(window->soundStreamVolume(), 128);
    EXPECT_LT(window->soundBytesDecoded(), 256 * 1024);  // the click, the tap and the block's sound
}

// Colour-blind safe looks: in every style each block kind wears its own pattern, and the
// explosive one a mark as well; the movers theirs.
TEST(BlockLooks, EveryStyleTellsTheKindsAndTheMoversApartByPatternNotColourAlone) {
    engine::Engine e{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    for (int style = 0; style < 3; ++style) {
        auto pattern = [&](const char* kind) {
            auto m = engine::Resources::Load<engine::Material>("Materials/Styles/" + std::string(kind) + std::to_string(style));
            auto t = m->GetTexture("_PatternTex");
            return t ? t->resourcePath() : std::string();
        };
        const std::string d = pattern("Destroyable"), s = pattern("Strong"), x = pattern("Explosive");
        EXPECT_FALSE(d.empty());
        EXPECT_FALSE(s.empty());
        EXPECT_FALSE(x.empty());
        EXPECT_NE(d, s);
        EXPECT_NE(d, x);
        EXPECT_NE(s, x);
        EXPECT_TRUE(engine::Resources::Load<engine::Material>("Materials/Styles/Explosive" + std::to_string(style))
                        ->GetTexture("_MarkTex"));
        // Moving posts and turning beams: a pattern of their own and a colour well apart from the
        // strong blocks' they used to share.
        const std::string p = pattern("Platform");
        EXPECT_FALSE(p.empty());
        EXPECT_NE(p, s);
        EXPECT_NE(p, d);
        EXPECT_NE(p, x);
        const engine::Color a =
            engine::Resources::Load<engine::Material>("Materials/Styles/Platform" + std::to_string(style))->color;
        const engine::Color b =
            engine::Resources::Load<engine::Material>("Materials/Styles/Strong" + std::to_string(style))->color;
        EXPECT_GT(std::hypot(a.r - b.r, a.g - b.g, a.b - b.b), 0.35f) << "style " << style;
    }
}

TEST_F(WindowFixture, EscapeGoesBackAndRRestartsThroughTheButtonsOnShow) {
    StartMain();
    Click("Play");
    Click("Level 1");
    Frames(2);
    ASSERT_TRUE(engine::UiScreen::IsShown("level")) << engine::UiScreen::ShownList();
    auto* hero = engine::FindObjectOfType<Hero>();
    ASSERT_NE(hero, nullptr);
    // The Ref can be asked after the restart whether its object is gone; the plain `hero` pointer
    // must not be used by then.
    engine::Ref<engine::SceneObject> first(&hero->gameObject());
    window->PushKey("R", true);
    window->PushKey("R", false);
    Frames(2);
    EXPECT_FALSE(first) << "R restarted the level: a new hero";
    EXPECT_TRUE(engine::UiScreen::IsShown("level"));
    // One Escape leads from the level to the menu, not to the map the level was opened from.
    window->PushKey("Escape", true);
    window->PushKey("Escape", false);
    Frames(3);
    EXPECT_TRUE(engine::UiScreen::IsShown("menu")) << engine::UiScreen::ShownList();
    EXPECT_FALSE(engine::UiScreen::IsShown("level")) << engine::UiScreen::ShownList();
    // Escape on the menu itself changes nothing.
    window->PushKey("Escape", true);
    window->PushKey("Escape", false);
    Frames(3);
    EXPECT_EQ(engine::UiScreen::ShownList(), "menu");
}

// The developer's level field takes typed text through the window's text input; Backspace edits.
TEST_F(WindowFixture, TypedTextReachesAFocusedInputField) {
    // Set before StartMain, so the scene loads with developer mode already on.
    DeveloperMode::enabled = true;
    StartMain();
    Click("Play");
    Click("Level 1");
    Frames(3);
    engine::InputField* field = engine::FindObjectOfType<engine::InputField>();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isActiveAndEnabled());
    ClickAt(field->GetComponent<engine::RectTransform>()->ScreenRect().center());
    ASSERT_TRUE(field->isFocused());
    // The field may open with text in it, so the checks compare with what was there.
    const std::string before = field->text();
    window->PushText("12");
    Frames(1);
    EXPECT_EQ(field->text(), before + "12");
    window->PushKey("Backspace", true);
    window->PushKey("Backspace", false);
    Frames(1);
    EXPECT_EQ(field->text(), before + "1");
    Keep("field");
    DeveloperMode::enabled = false;
}

// Impacts become controller rumble; with no controller attached they do nothing, and no error.
TEST_F(WindowFixture, HapticImpactsGoToControllerRumble) {
    auto* backend = engine::Haptics::Get().backend();
    // The cast gives null for another kind of backend, so this checks which one is in use and not
    // just that there is one.
    ASSERT_NE(dynamic_cast<engine::sdl::RumbleBackend*>(backend), nullptr);
    EXPECT_GE(backend->apiLevel(), engine::Haptics::kAmplitudeApiLevel);
    // Nothing is measured afterwards: the test is that the impact and the next frame run through
    // without a controller.
    engine::Haptics::Get().Impact(engine::HapticImpact::Heavy);
    Frames(1);
}

// A session's keys reach the window's own handling as real presses do: F3 the overlay, F12 a
// screenshot, F11 fullscreen and back.
TEST_F(WindowFixture, ScriptKeysDoWhatTheKeyboardsDo) {
    StartMain();
    WindowHost host(e, *window);
    std::ostringstream out, err;
    SessionRunner runner(host, out, err);
    ASSERT_EQ(runner.Run(SessionScript::Parse("key F3\nkey F12\nkey F11\n", "keys.txt")), 0) << err.str();
    EXPECT_TRUE(window->overlayVisible());
    ASSERT_EQ(window->screenshots().size(), 1u);
    EXPECT_EQ(window->screenshots()[0], settings.folder() / "screenshots" / "Screenshot1.png");
    EXPECT_TRUE(window->fullscreen());
    ASSERT_EQ(runner.Run(SessionScript::Parse("key F11\nkey F3\n", "keys.txt")), 0) << err.str();
    EXPECT_FALSE(window->fullscreen());
    EXPECT_FALSE(window->overlayVisible());
    // Alt+Return is fullscreen too, the modifier held through the feed.
    engine::InputFeed::KeyDown("left alt");
    engine::InputFeed::KeyDown("return");
    Frames(1);
    engine::InputFeed::KeyUp("return");
    engine::InputFeed::KeyUp("left alt");
    Frames(1);
    EXPECT_TRUE(window->fullscreen());
    window->SetFullscreen(false);
}
