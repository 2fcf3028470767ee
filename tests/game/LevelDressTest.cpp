// The shipped levels in the real game set-up: their style dressing, the style buttons of the main
// scene, and how they fit the main camera's view on narrow and wide phones.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerRoot.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "game/Components/GlobalVars.h"
#include "game/Common/StyleSwitcher.h"
#include "game/Common/TEMP_StyleChanger.h"
#include "game/GameComponents.h"
#include "game/HeadlessGame.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/LevelModel.h"
#include "game/Models/StyleModel.h"

using engine::SceneObject;

namespace {

// The main scene on an engine with the given screen, a level started as the game starts one.
struct Game : HeadlessGame {
    explicit Game(int width = 1080, int height = 1920)
        : HeadlessGame(Options{.assets = TS_SOURCE_ASSETS_DIR, .screenWidth = width, .screenHeight = height}) {}
    // Which style each switcher of the level shows (-1: none or more than one).
    std::vector<int> Shown() {
        std::vector<int> out;
        for (auto* s : Level()->GetComponentsInChildren<StyleSwitcher>(true)) {
            int shown = -1, count = 0;
            for (size_t i = 0; i < s->styleArray.size(); ++i)
                if (s->styleArray[i]->activeSelf()) shown = static_cast<int>(i), ++count;
            out.push_back(count == 1 ? shown : -1);
        }
        return out;
    }
};

TEST(LevelDress, StyleButtonsStepTheStyleAndRestartTheLevelInIt) {
    Game g;
    GlobalVars::Vibration = 1;
    auto& haptics = engine::Haptics::Get().SetBackend(std::make_unique<engine::RecordingHapticsBackend>());
    g.StartLevel(15);  // as a player: the style buttons sit in the in-game bar
    g.Frames(1);
    auto* style = g.root().Resolve<StyleModel>();
    auto* changer = engine::FindObjectOfType<TEMP_StyleChanger>();
    ASSERT_NE(changer, nullptr);
    ASSERT_NE(changer->styleModel, nullptr);
    ASSERT_NE(changer->gameControlModel, nullptr);
    // Every item of the level is dressed: blocks, star, platforms, beam and the backdrop.
    EXPECT_GE(g.Shown().size(), 7u);
    for (int s : g.Shown()) EXPECT_EQ(s, 0);

    struct Step {
        const char* button;
        int style;
    };
    const Step steps[] = {{"StyleChanger/StyleNext", 1},
                          {"StyleChanger/StyleNext", 2},
                          {"StyleChanger/StyleNext", 0},
                          {"StyleChanger/StylePrev", 2},
                          {"StyleChanger/StylePrev", 1}};
    int restarts = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        engine::Ref<SceneObject> before(g.Level());
        haptics.entries.clear();
        ASSERT_TRUE(engine::EventSystem::current().ClickButton(step.button));
        EXPECT_EQ(style->CurrentStyle(), step.style);
        EXPECT_EQ(changer->gameControlModel->restartCounter, ++restarts);
        EXPECT_EQ(haptics.entries.size(), 1u);  // the restart's light vibration
        g.Frames(1);
        // Started again where it is: a new life, so handles to the old one are dead.
        EXPECT_FALSE(before.alive()) << "the level was not started again";
        EXPECT_EQ(g.root().Resolve<LevelModel>()->CurrentLevel(), 15);
        for (int s : g.Shown()) EXPECT_EQ(s, step.style);
    }
}

// The moving parts of the levels are the framework's motion effects, as the level script sets them.
TEST(LevelDress, LevelPlatformsGoBackAndForthAndBeamsTurnSlowly) {
    Game g;
    // Level 22's post at the star's end heads up first; so does level 29's lift, along its
    // axis, tipped 8 degrees so that the ball on it leans to the ledge side.
    struct Mover {
        int level;
        const char* name;
        float x, y;       // where it starts: halfway along its path
        float lo, hi;     // the bounds of y
        float dxPerDy;    // how its path leans
        float firstStep;  // the sign of its first move in y
    } movers[] = {{22, "Platform1", 2.6f, -0.8f, -1.8f, 0.2f, 0, 1}, {29, "Platform1", 0.75f, 0.3f, -1.6f, 2.2f, 0.1405f, 1}};
    for (const Mover& m : movers) {
        SCOPED_TRACE(std::to_string(m.level) + " " + m.name);
        g.control().LoadLevel(m.level);
        g.Frames(1);
        SceneObject* p = g.Level()->FindChild(m.name);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->transform().position().y, m.y, 0.05f);
        float lo = 99, hi = -99, first = 0;
        for (int i = 0; i < 60 * 7; ++i) {
            const float before = p->transform().position().y;
            g.Frames(1);
            const glm::vec3 at = p->transform().position();
            if (first == 0) first = at.y - before;
            lo = std::min(lo, at.y);
            hi = std::max(hi, at.y);
            EXPECT_NEAR(at.x, m.x + (at.y - m.y) * m.dxPerDy, 1e-3f);
        }
        EXPECT_GT(first * m.firstStep, 0);
        EXPECT_NEAR(lo, m.lo, 0.05f);
        EXPECT_NEAR(hi, m.hi, 0.05f);
    }

    g.control().LoadLevel(20);  // two beams turning opposite ways, from -10 and 8 degrees
    g.Frames(60 * 10 + 1);
    auto angle = [&](const char* name) {
        const glm::vec3 r = g.Level()->FindChild(name)->transform().right();
        return glm::degrees(std::atan2(r.y, r.x));
    };
    EXPECT_NEAR(angle("Beam1"), 0, 0.3f);
    EXPECT_NEAR(angle("Beam2"), -2, 0.3f);
}

// Every collider of every level, over the first seconds of an idle run (the moving platforms go
// end to end in that time), stays inside the main camera's view on a 9:21 and a 3:4 phone.
TEST(LevelDress, LevelsFitTheViewFromNarrowToWidePhones) {
    struct Screen {
        int width, height;
    };
    for (Screen screen : {Screen{1080, 2520}, Screen{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        Game g(screen.width, screen.height);
        const int maxLevel = g.root().Resolve<LevelModel>()->MaxLevel();  // every level the game ships
        for (int level = 1; level <= maxLevel; ++level) {
            g.control().LoadLevel(level);
            float worst = 1;  // the least room left to a screen edge, in viewport units
            std::string where;
            for (int sample = 0; sample < 20; ++sample) {
                g.Frames(12);
                const engine::Camera* cam = engine::Camera::main();
                ASSERT_NE(cam, nullptr);
                for (auto* c : g.Level()->GetComponentsInChildren<engine::Collider>()) {
                    if (c->isTrigger) continue;  // an explosion's sphere grows past its block on purpose
                    const engine::Bounds b = c->bounds();
                    for (int corner = 0; corner < 8; ++corner) {
                        const glm::vec3 p =
                            b.center + b.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
                        const glm::vec3 v = cam->WorldToViewportPoint(p);
                        const float room = std::min({v.x, 1 - v.x, v.y, 1 - v.y});
                        if (room < worst) worst = room, where = c->gameObject().Path();
                    }
                }
            }
            EXPECT_GE(worst, 0.f) << "level " << level << ": \"" << where << "\" pokes out of the view";
        }
    }
}

}  // namespace
