// The level camera and the in-game bar when the screen turns: upright the bar is a strip along the
// top, in landscape a column down each side; the level is framed again into the play area between
// them, and turned back everything is where it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/HeadlessGame.h"
#include "game/Level/LevelCamera.h"

namespace {

engine::UiRect RectOf(const char* name) {
    engine::SceneObject* o = engine::SceneObject::Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : engine::UiRect{};
}

// Every drawn part of the level (but its backdrop) inside the rectangle, on the screen.
void ExpectInside(engine::SceneObject& level, const engine::UiRect& area) {
    const engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    for (engine::Renderer* r : level.GetComponentsInChildren<engine::Renderer>()) {
        const engine::SceneObject* o = &r->gameObject();
        bool backdrop = false;
        for (const engine::Transform* t = &o->transform(); t; t = t->parent()) backdrop |= t->gameObject().name() == "Backdrop";
        if (backdrop) continue;
        const engine::Bounds b = r->bounds();
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 c(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
            const glm::vec3 s = cam->WorldToScreenPoint(c);
            EXPECT_TRUE(s.x >= area.min.x - 0.5f && s.x <= area.max().x + 0.5f && s.y >= area.min.y - 0.5f &&
                        s.y <= area.max().y + 0.5f)
                << o->Path() << " at (" << s.x << ", " << s.y << ")";
        }
    }
}

TEST(LevelFraming, TurningTheScreenLaysOutTheBarAgainAndFramesTheLevelAgain) {
    HeadlessGame g(HeadlessGame::Options{.assets = TS_SOURCE_ASSETS_DIR, .screenWidth = 1080, .screenHeight = 1920});
    g.StartLevel(1);
    g.Frames(2);
    LevelCamera* framing = LevelCamera::Main();
    ASSERT_NE(framing, nullptr);
    const engine::UiRect menuUp = RectOf("Menu"), hintsUp = RectOf("Hints"), areaUp = framing->SafeRect();
    const glm::vec3 camUp = engine::Camera::main()->transform().position();
    // Upright: the bar's buttons along the top, the play area below them.
    EXPECT_GE(menuUp.min.y, areaUp.max().y);
    EXPECT_GE(hintsUp.min.y, areaUp.max().y);
    ExpectInside(*g.Level(), areaUp);

    g.engine().SetScreenSize(1920, 1080);
    g.Frames(2);
    const engine::UiRect menuSide = RectOf("Menu"), hintsSide = RectOf("Hints"), areaSide = framing->SafeRect();
    // Landscape: the buttons in the side columns, the play area between them, nearly as tall as the screen.
    EXPECT_LE(menuSide.max().x, areaSide.min.x);
    EXPECT_GE(hintsSide.min.x, areaSide.max().x);
    EXPECT_GT(areaSide.size.y, 0.75f * 1080);
    EXPECT_NE(engine::Camera::main()->transform().position(), camUp);
    ExpectInside(*g.Level(), areaSide);

    g.engine().SetScreenSize(1080, 1920);
    g.Frames(2);
    EXPECT_EQ(RectOf("Menu").min, menuUp.min);
    EXPECT_EQ(RectOf("Hints").min, hintsUp.min);
    EXPECT_EQ(framing->SafeRect().size, areaUp.size);
    EXPECT_EQ(engine::Camera::main()->transform().position(), camUp);
}

}  // namespace
