// The canvas's whole-reference fit, clipping masks and named screens.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiScreen.h"

using namespace uitest;
using engine::RectTransform;
using engine::SceneObject;

namespace {

// Expand keeps the whole 1080 × 1920 reference on the screen whatever its shape; Shrink fills it.
TEST(Canvas, ExpandFitsTheWholeReferenceAndShrinkFillsTheScreen) {
    // With a 1080 × 1920 reference, Expand takes the smaller of w/1080 and h/1920 and Shrink the
    // larger. For 1920 × 1080 the ratios are 1.78 and 0.5625, so Expand gives 0.5625 and Shrink
    // 1.78.
    const struct {
        int w, h;
        float expand, shrink;
    } cases[] = {{1080, 1920, 1, 1},
                 {1080, 2520, 1, 2520.0f / 1920},
                 {1440, 1920, 1, 1440.0f / 1080},
                 {1920, 1080, 1080.0f / 1920, 1920.0f / 1080},
                 {540, 960, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Engine e(Screen(c.w, c.h));
        engine::Canvas& canvas = MakeCanvas();
        canvas.screenMatchMode = engine::ScreenMatchMode::Expand;
        EXPECT_NEAR(canvas.ScaleFactor(), c.expand, 1e-4);
        // A corner control of the reference stays on the screen.
        RectTransform& corner = MakeRect(canvas.gameObject(), "Corner", {0, 0}, {150, 150});
        // Anchors and pivot all sit at the top right, so the position below is the gap to that
        // corner in canvas units. At 540 × 960 the scale is 0.5, so the gap of 40 becomes 20
        // pixels and the right edge lands at 520.
        corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
        corner.anchoredPosition = {-40, -80};
        const engine::UiRect r = corner.ScreenRect();
        EXPECT_LE(r.max().x, static_cast<float>(c.w) + 1e-3f);
        EXPECT_LE(r.max().y, static_cast<float>(c.h) + 1e-3f);
        canvas.screenMatchMode = engine::ScreenMatchMode::Shrink;
        EXPECT_NEAR(canvas.ScaleFactor(), c.shrink, 1e-4);
    }
}

// The 400 × 400 view is centred on (540, 960), so it covers y 760 to 1160. The second click, at
// 1260, hits the middle of the outer button but lies 100 pixels above the mask.
TEST(EventSystem, AMaskTakesNoHitsForItsChildrenOutsideItsRectangle) {
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    RectTransform& view = MakeRect(canvas, "View", {0, 0}, {400, 400}, false);
    view.gameObject().AddComponent<engine::RectMask2D>();
    int inside = 0, outside = 0;
    MakeButton(view.gameObject(), "Inside", {0, 0}, {100, 100}, &inside);
    MakeButton(view.gameObject(), "Outside", {0, 300}, {100, 100}, &outside);  // scrolled out, above the view
    engine::EventSystem& es = engine::EventSystem::current();
    es.Click({540, 960});
    es.Click({540, 1260});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(es.IsPointerOverUI({540, 1260}));
    // Switching off just the mask makes the same click count, which shows that the mask had
    // blocked it and not the button's own placement.
    view.gameObject().GetComponent<engine::RectMask2D>()->SetEnabled(false);
    es.Click({540, 1260});
    EXPECT_EQ(outside, 1);
}

TEST(UiScreen, ScreensAreShownWhileActiveAndASlidingOneWhileOnTheScreen) {
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    RectTransform& menu = MakeRect(canvas, "Menu", {0, 0}, {1080, 1920}, false);
    menu.gameObject().AddComponent<engine::UiScreen>().screenName = "menu";
    // Centred 2000 right of the middle and 600 wide, the panel spans x 2240 to 2840, beyond the
    // 1080 pixel screen. At offset 200 it spans 440 to 1040 and counts as shown.
    RectTransform& panel = MakeRect(menu.gameObject(), "Panel", {2000, 0}, {600, 400}, false);
    auto& settings = panel.gameObject().AddComponent<engine::UiScreen>();
    settings.screenName = "settings";
    settings.onScreenOnly = true;
    RectTransform& popup = MakeRect(canvas, "Popup", {0, 0}, {800, 800}, false);
    popup.gameObject().AddComponent<engine::UiScreen>().screenName = "win";
    popup.gameObject().SetActive(false);
    EXPECT_EQ(engine::UiScreen::ShownList(), "menu");
    panel.anchoredPosition = {200, 0};
    EXPECT_EQ(engine::UiScreen::ShownList(), "menu settings");
    popup.gameObject().SetActive(true);
    EXPECT_EQ(engine::UiScreen::Shown(), (std::vector<std::string>{"menu", "settings", "win"}));
    EXPECT_TRUE(engine::UiScreen::IsShown("win"));
    // The panel is a child of the menu, so it leaves the list too, although its rectangle is still
    // on the screen. The popup hangs directly on the canvas and stays.
    menu.gameObject().SetActive(false);
    EXPECT_EQ(engine::UiScreen::ShownList(), "win");
    EXPECT_FALSE(engine::UiScreen::IsShown("settings"));
}

}  // namespace
