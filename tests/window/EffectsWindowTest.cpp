// Each effect kind shows in the drawn frame where its event happened: the same frame drawn with
// and without the effects' particles differs around the event's place, and nowhere far from it.
#include <any>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/di/CommandDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectWorld.h"
#include "engine/render/ParticleEmitter.h"
#include "game/Commands/LoadLevelCommand.h"
#include "game/Level/LevelSession.h"
#include "game/Level/LevelLoader.h"
#include "game/Level/WinCheck.h"
#include "tests/window/WindowFixture.h"

namespace {

// At the phone sizes a player meets: the window is opened at each.
struct EffectsWindowTest : WindowFixture, ::testing::WithParamInterface<glm::ivec2> {
    EffectsWindowTest() { Reopen(GetParam().x, GetParam().y); }
    std::string Shot(const char* name) const {
        return std::string(name) + "-" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y);
    }
    void Reopen(int w, int h) {
        window.reset();
        engine::sdl::FrontendOptions o;
        o.dataDir = settings.folder();
        o.vsync = false;
        o.msaa = 0;
        o.width = w;
        o.height = h;
        window = std::make_unique<engine::sdl::Frontend>(e, o);
        window->KeepFrames(true);
    }
    void StartLevel(int n) {
        StartMain();
        Click("Play");
        Resolve<engine::di::CommandDispatcher>()->Dispatch<LoadLevelCommand>({std::any(std::int32_t{n})});
        Frames(40);
        ASSERT_TRUE(engine::UiScreen::IsShown("level")) << engine::UiScreen::ShownList();
    }
    engine::SceneObject& Item(const char* name) {
        return *Resolve<LevelLoader>()->levelFolder->gameObject().child(0).FindChild(name);
    }
    // Drawable pixels (from the bottom left) of a world point.
    glm::ivec2 OnScreen(const glm::vec3& world) const {
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    void TapAt(const glm::vec3& world) {
        const glm::ivec2 s = OnScreen(world);
        const glm::ivec2 w = ToWindow(glm::vec2(s));
        window->PushMouseMove(w.x, w.y);
        window->PushMouseButton(w.x, w.y, true);
        window->PushMouseButton(w.x, w.y, false);
    }
    // Pixels that differ clearly between two frames, within `radius` of `at` and beyond `far` of it.
    struct Diff {
        int near = 0, away = 0;
    };
    Diff Compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, glm::ivec2 at, int radius,
                 int far) const {
        const glm::ivec2 s = window->drawableSize();
        Diff d;
        for (int y = 0; y < s.y; y += 2)
            for (int x = 0; x < s.x; x += 2) {
                const size_t i = (static_cast<size_t>(s.y - 1 - y) * static_cast<size_t>(s.x) + static_cast<size_t>(x)) * 4;
                const int delta = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
                if (delta < 40) continue;
                const float dist = glm::length(glm::vec2(x - at.x, y - at.y));
                if (dist <= static_cast<float>(radius))
                    ++d.near;
                else if (dist > static_cast<float>(far))
                    ++d.away;
            }
        return d;
    }
    // The frame just drawn beside the same frame drawn again with every particle taken away.
    Diff EffectShows(glm::ivec2 at, int radius, int far) {
        const std::vector<unsigned char> with = window->lastFrame();
        for (engine::ParticleEmitter* em : e.Module<engine::EffectWorld>().emitters()) em->Clear();
        window->DrawFrame();
        return Compare(with, window->lastFrame(), at, radius, far);
    }
};

struct Case {
    const char* name;
    int level;
    const char* block;
    int frames;  // after the tap
};

TEST_P(EffectsWindowTest, EveryTapEffectAppearsWhereItsBlockWas) {
    const Case cases[] = {
        {"break", 1, "Block1", 8},
        {"strong", 1, "Strong1", 4},
        {"blast", 7, "Tnt1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(c.level);
        const glm::vec3 at = Item(c.block).transform().position();
        TapAt(at);
        Frames(c.frames);
        Keep(Shot((std::string("effect-") + c.name).c_str()));
        // Sizes in pixels from the camera's view of a world unit, so the test holds at any window size.
        const float unit = std::abs(static_cast<float>(OnScreen(at + glm::vec3(1, 0, 0)).x - OnScreen(at).x));
        const Diff d = EffectShows(OnScreen(at), static_cast<int>(unit * 4), static_cast<int>(unit * 9));
        EXPECT_GT(d.near, 40) << "the effect is drawn around the block";
        EXPECT_EQ(d.away, 0) << "and nothing of it far away";
    }
}

// The level's turns at the hero: its landing on the star sparkles, the countdown's ring and number
// show by it, the win bursts there.
TEST_P(EffectsWindowTest, TheStarTheCountdownAndTheWinShowAtTheHero) {
    StartLevel(1);
    engine::Transform& hero = Item("Hero").transform();
    auto* events = Resolve<LevelSession>();
    const float unit =
        std::abs(static_cast<float>(OnScreen(hero.position() + glm::vec3(1, 0, 0)).x - OnScreen(hero.position()).x));
    events->StarReached(hero);
    Frames(4);
    Keep(Shot("effect-star"));
    Diff d = EffectShows(OnScreen(hero.position()), static_cast<int>(unit * 3), static_cast<int>(unit * 8));
    EXPECT_GT(d.near, 40) << "the star's sparkle";
    EXPECT_EQ(d.away, 0);
    // The countdown: its ring and number drawn against the same frame with them hidden.
    auto* win = engine::FindObjectOfType<WinCheck>();
    for (int i = 0; i < 120 && !win->bg->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(win->bg->activeSelf());
    Frames(20);
    Keep(Shot("effect-countdown"));
    const std::vector<unsigned char> with = window->lastFrame();
    win->bg->SetActive(false);
    window->DrawFrame();
    // Where the ring stands: over the hero, or under it where over it would be under the bar.
    d = Compare(with, window->lastFrame(), OnScreen(win->bg->transform().position()), static_cast<int>(unit * 1.2f),
                static_cast<int>(unit * 8));
    EXPECT_GT(d.near, 40) << "the countdown's ring and number";
    win->bg->SetActive(true);
    // The win's burst of stars.
    events->Win();
    Frames(6);
    Keep(Shot("effect-win"));
    d = EffectShows(OnScreen(hero.position()), static_cast<int>(unit * 5), static_cast<int>(unit * 14));
    EXPECT_GT(d.near, 100) << "the win's burst";
}

INSTANTIATE_TEST_SUITE_P(Phones, EffectsWindowTest, ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1080, 1920)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
