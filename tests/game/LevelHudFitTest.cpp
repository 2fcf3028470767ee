// The shipped levels under the screens' widgets: started as the game starts a level, with the
// in-game bar, the skip-level button and the advert banner shown, on narrow and wide phones.
#include <any>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/AdMediation.h"
#include "engine/ads/AdsSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/CommandDispatcher.h"
#include "engine/di/ContainerRoot.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiScreen.h"
#include "game/Commands/LoadLevelCommand.h"
#include "game/GameComponents.h"
#include "game/Level/Hero.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/LevelModel.h"
#include "game/Touch/TouchReaction.h"

namespace {

// The widget of the screens at a screen point, by its path; "" when none.
std::string WidgetAt(glm::vec2 p) {
    const engine::Graphic* g = engine::EventSystem::current().Raycast(p);
    return g ? g->gameObject().Path() : std::string();
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Every tappable block of every level, and the ball where it starts, lies clear of the screens'
// widgets on a 9:21, a 9:16 and a 3:4 phone, so a tap on a block reaches the block rather than
// pressing a button. Every load of the local ad network is filled, so the banner and the
// skip-level button are both up.
TEST(LevelDress, NoWidgetOfTheScreensCoversATappableBlockOrTheBall) {
    struct Screen {
        int width, height;
    };
    for (Screen screen : {Screen{1080, 2520}, Screen{1080, 1920}, Screen{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        engine::MemorySettingsStore settings;
        engine::SettingsStore::Scope scope{settings};
        engine::Engine e(engine::Engine::Options{
            .assets = TS_SOURCE_ASSETS_DIR, .seed = 1, .screenWidth = screen.width, .screenHeight = screen.height});
        RegisterGameComponents();
        engine::ads::AdsSettings ads;
        ads.local.failurePattern = "o";
        engine::ads::AdMediation::Get().Configure(ads);
        engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        e.RunFrames(1, 1.0 / 60);
        auto* root = engine::FindObjectOfType<engine::di::ContainerRoot>();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(engine::EventSystem::current().ClickButton("Menu/Play"));
        e.RunFrames(3 * 60, 1.0 / 60);  // the banner's and the video's loads take a second
        auto* commands = root->Resolve<engine::di::CommandDispatcher>();
        engine::SceneObject& folder = root->Resolve<LevelLoader>()->levelFolder->gameObject();
        const int maxLevel = root->Resolve<LevelModel>()->MaxLevel();
        for (int level = 1; level <= maxLevel; ++level) {
            commands->Dispatch<LoadLevelCommand>({std::any(std::int32_t{level})});
            e.RunFrames(1, 1.0 / 60);
            ASSERT_EQ(engine::UiScreen::ShownList(), "level");
            ASSERT_EQ(folder.childCount(), 1);
            const float w = static_cast<float>(screen.width);
            ASSERT_EQ(WidgetAt({w / 2, 5}), "Banner/Strip") << "no advert banner at the bottom";
            ASSERT_TRUE(EndsWith(WidgetAt({w - 190, 290}), "GameProcess/Skip")) << "no skip-level button";

            const engine::Camera* cam = engine::Camera::main();
            ASSERT_NE(cam, nullptr);
            auto covered = [&](const engine::Transform& t, glm::vec3 local) {
                const glm::vec3 s = cam->WorldToScreenPoint(t.TransformPoint(local));
                const std::string widget = WidgetAt({s.x, s.y});
                if (!widget.empty())
                    ADD_FAILURE() << "level " << level << ": \"" << t.gameObject().Path() << "\" lies under \"" << widget
                                  << "\" at (" << s.x << ", " << s.y << ")";
                return !widget.empty();
            };
            // The centre and points well inside the block's edges; one report a block.
            auto blockCovered = [&](const engine::Transform& t) {
                for (float x : {0.f, -0.35f, 0.35f})
                    for (float y : {0.f, -0.35f, 0.35f})
                        if (covered(t, {x, y, 0})) return true;
                return false;
            };
            engine::SceneObject& clone = folder.child(0);
            for (auto* t : clone.GetComponentsInChildren<TouchReaction>())
                if (t->reactionType != TouchReaction::REACTION_TYPE::StrongObject) blockCovered(t->transform());
            Hero* hero = clone.GetComponentInChildren<Hero>();
            ASSERT_NE(hero, nullptr);
            covered(hero->transform(), {0, 0, 0});
        }
    }
}

}  // namespace
