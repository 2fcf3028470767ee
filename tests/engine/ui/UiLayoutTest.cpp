/*
 * Checks where widgets end up on screen: the canvas scale for various screens, rectangles worked
 * out from anchors, pivot, position and parent scale, the cells of a grid, and the limits of a
 * scroll view. Screen rectangles are in pixels with y growing upwards, so min is the lower left
 * corner. Grid and scroll view correct their contents at the end of a frame, so a test has to run
 * a frame, or call Layout() or Scroll(), before it measures.
 */
#include <gtest/gtest.h>

#include <limits>

#include "UiTestScene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace uitest;
using engine::RectTransform;
using engine::SceneObject;

namespace {

// Allows a difference of 0.001, since the positions come out of float products of scale and
// offset.
void ExpectRect(const engine::UiRect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.size.x, size.x, 1e-3);
    EXPECT_NEAR(r.size.y, size.y, 1e-3);
}

struct ScaleCase {
    int width, height;
    // 0 follows the width, 1 the height, and values between mix the two.
    float match;
    float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheScreenFromTheReferenceResolution) {
    const ScaleCase& c = GetParam();
    engine::Engine e(Screen(c.width, c.height));
    engine::Canvas& canvas = MakeCanvas();
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5);
}

// The reference is 1080 by 1920. For 1080 x 2340 the width gives 1 and the height 2340 / 1920,
// about 1.22. For 2160 x 1920 the ratios are 2 and 1, and half way between is the square root of
// 2, not 1.5, because the mix is done on logarithms.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasScale,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1}, ScaleCase{540, 960, 0, 0.5f}, ScaleCase{1080, 2340, 0, 1},
                                           ScaleCase{1080, 2340, 1, 2340.0f / 1920.0f},
                                           ScaleCase{2160, 1920, 0.5f, 1.41421356f}));

// The player's UI scale enlarges every screen canvas; a constant pixel size also keeps its size
// on a display of more pixels per point. Widgets grow with it, anchored where they were.
TEST(Canvas, ThePlayersUiScaleAndThePixelDensityScaleIt) {
    // Expand takes the smaller of the two ratios, multiplies it by the UI scale and stops where
    // the reference width would no longer fit. At 1200 x 1920 that is 1 * 1.5, cut to 1200 / 1080.
    // Landscape 1920 x 1080 has the ratios 1.78 and 0.5625, giving 0.84. A constant pixel size is
    // UI scale times density, with NaN and -1 each replaced by 1.
    struct Case {
        const char* what;
        engine::CanvasScaleMode mode;
        engine::ScreenMatchMode match;
        int width, height;
        float ui, density;
        float scale;
    } cases[] = {
        {"reference screen", engine::CanvasScaleMode::ScaleWithScreenSize, engine::ScreenMatchMode::Expand, 1080, 1920, 1, 1, 1},
        {"ui 1.5 on a wide screen", engine::CanvasScaleMode::ScaleWithScreenSize, engine::ScreenMatchMode::Expand, 2160, 1920,
         1.5f, 1, 1.5f},
        {"ui 1.5 grows no wider than the screen", engine::CanvasScaleMode::ScaleWithScreenSize, engine::ScreenMatchMode::Expand,
         1200, 1920, 1.5f, 1, 1200.0f / 1080},
        {"ui 1.5 on the reference portrait screen: the width already binds", engine::CanvasScaleMode::ScaleWithScreenSize,
         engine::ScreenMatchMode::Expand, 1080, 1920, 1.5f, 1, 1},
        {"ui 1.5, landscape", engine::CanvasScaleMode::ScaleWithScreenSize, engine::ScreenMatchMode::Expand, 1920, 1080, 1.5f, 1,
         1.5f * 1080 / 1920},
        {"ui 0.5, match width", engine::CanvasScaleMode::ScaleWithScreenSize, engine::ScreenMatchMode::MatchWidthOrHeight, 540,
         960, 0.5f, 1, 0.25f},
        {"drawable pixels already count the density", engine::CanvasScaleMode::ScaleWithScreenSize,
         engine::ScreenMatchMode::Expand, 1080, 1920, 1, 2, 1},
        {"constant pixel size, density 2", engine::CanvasScaleMode::ConstantPixelSize, engine::ScreenMatchMode::Expand, 1080,
         1920, 1, 2, 2},
        {"constant pixel size, ui 1.5 and density 2", engine::CanvasScaleMode::ConstantPixelSize, engine::ScreenMatchMode::Expand,
         1080, 1920, 1.5f, 2, 3},
        {"a scale that is no number counts as 1", engine::CanvasScaleMode::ConstantPixelSize, engine::ScreenMatchMode::Expand,
         1080, 1920, std::numeric_limits<float>::quiet_NaN(), -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Engine for each row, with UI scale and density both set below, keeps one row's
        // settings out of the next.
        engine::Engine e(Screen(c.width, c.height));
        engine::Canvas& canvas = MakeCanvas();
        canvas.scaleMode = c.mode;
        canvas.screenMatchMode = c.match;
        engine::EventSystem::current().SetUiScale(c.ui);
        engine::EventSystem::current().SetPixelDensity(c.density);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5);
        // A button in the top left corner keeps its corner and grows by the scale.
        RectTransform& corner = MakeRect(canvas.gameObject(), "Menu", {40, -80}, {150, 150});
        // With anchors and pivot in the upper left corner the position is the distance between the
        // two corners. On the wide screen at 1.5 that puts the left edge at 60 and the bottom at
        // 1920 - 230 * 1.5 = 1575, with sides of 225.
        corner.anchorMin = corner.anchorMax = corner.pivot = {0, 1};
        ExpectRect(corner.ScreenRect(), {40 * c.scale, static_cast<float>(c.height) - (80 + 150) * c.scale},
                   {150 * c.scale, 150 * c.scale});
    }
}

TEST(RectTransform, ItsScreenRectangleFollowsAnchorsPivotPositionScaleAndTheCanvas) {
    engine::Engine e(Screen(540, 960));  // half the reference: scale 0.5
    SceneObject& canvas = MakeCanvas().gameObject();

    RectTransform& centred = MakeRect(canvas, "Centred", {100, -50}, {200, 100});
    // The centre is at 270 + 100 / 2 = 320 and 480 - 50 / 2 = 455; taking off half of the 100 by
    // 50 size leaves 270, 430.
    ExpectRect(centred.ScreenRect(), {270 + 50 - 50, 480 - 25 - 25}, {100, 50});

    RectTransform& stretched = MakeRect(canvas, "Stretched", {0, 0}, {-20, -20});
    // Once the anchors span the parent, the size is added to the parent's: 1080 - 20 by 1920 - 20
    // units, which leaves a margin of 5 pixels all round.
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 1};
    ExpectRect(stretched.ScreenRect(), {5, 5}, {530, 950});
    ExpectRect(stretched.rect(), {-530, -950}, {1060, 1900});  // in canvas units, around the pivot

    RectTransform& topLeft = MakeRect(canvas, "TopLeft", {20, -40}, {100, 100});
    topLeft.anchorMin = topLeft.anchorMax = {0, 1};
    topLeft.pivot = {0, 1};
    ExpectRect(topLeft.ScreenRect(), {10, 960 - 20 - 50}, {50, 50});

    // A parent scaled 2x doubles its children's units; its own rectangle grows around its pivot.
    RectTransform& scaled = MakeRect(canvas, "Scaled", {0, 0}, {100, 100});
    scaled.transform().SetLocalScale({2, 2, 1});
    ExpectRect(scaled.ScreenRect(), {270 - 50, 480 - 50}, {100, 100});
    RectTransform& inner = MakeRect(scaled.gameObject(), "Inner", {10, 0}, {10, 10});
    // The parent's 2 and the canvas's 0.5 cancel out, so one unit in here is one pixel: the centre
    // moves 10 pixels to 280 and the corner is 5 less.
    ExpectRect(inner.ScreenRect(), {275, 475}, {10, 10});
    EXPECT_EQ(inner.UnitScale(), glm::vec2(1, 1));

    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 1000);
    EXPECT_FLOAT_EQ(stretched.rect().height(), 1000);
}

TEST(GridLayoutGroup, PlacesActiveChildrenInOrderFromTheUpperLeftCorner) {
    engine::Engine e(Phone());
    SceneObject& canvas = MakeCanvas().gameObject();
    RectTransform& box = MakeRect(canvas, "Items", {0, 0}, {340, 100}, false);
    auto& grid = box.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    // 5 on the left and right, 7 above and below.
    grid.padding = {5, 5, 7, 7};
    grid.fitHeight = true;
    RectTransform* items[8];
    for (int i = 0; i < 8; ++i) items[i] = &MakeRect(box.gameObject(), "Item" + std::to_string(i), {0, 0}, {1, 1});
    items[2]->gameObject().SetActive(false);  // skipped: the others close up

    EXPECT_EQ(grid.columnCount(), 3);  // (330 + 10) / 110 columns fit
    e.RunFrames(1);                    // laid out at the end of the frame

    // Box: 340 wide, 7 children in 3 rows → 7 + 7 + 3·50 + 2·20 = 204 high, centred on the screen.
    EXPECT_FLOAT_EQ(box.rect().height(), 204);
    // Half the size away from the centre at 540, 960: 170 to the left and 204 / 2 = 102 up.
    const glm::vec2 boxTopLeft{540 - 170, 960 + 102};
    // Item 2 is inactive, so item 3 takes the third cell and the later ones move up by one.
    const int order[] = {0, 1, 3, 4, 5, 6, 7};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const int col = k % 3, row = k / 3;
        // The step between cells is size plus spacing, 110 across and 70 down; the last 50 goes
        // from a cell's top to its bottom edge. For k = 4, item 5, that is 370 + 5 + 110 = 485 and
        // 1062 - 77 - 50 = 935.
        ExpectRect(items[order[k]]->ScreenRect(), boxTopLeft + glm::vec2(5 + col * 110, -(7 + row * 70) - 50), {100, 50});
    }
    // Two columns turn the 7 active items into 4 rows, and Layout() applies this at once without
    // waiting for a frame.
    grid.constraintCount = 2;
    grid.Layout();  // 4 rows now: the box grows around its centre
    EXPECT_FLOAT_EQ(box.rect().height(), 7 + 7 + 4 * 50 + 3 * 20);
    // The corner is read again because growing around the centre has moved it up.
    const glm::vec2 newTopLeft{box.ScreenRect().min.x, box.ScreenRect().max().y};
    ExpectRect(items[3]->ScreenRect(), newTopLeft + glm::vec2(5, -(7 + 70) - 50), {100, 50});
}

// Members are initialised in the order written, so the engine must stay first and the view ahead
// of the scroll rect and the content built on it.
class Scrolling : public ::testing::Test {
  protected:
    engine::Engine e{Phone()};
    SceneObject& canvas = MakeCanvas().gameObject();
    RectTransform& view = MakeRect(canvas, "View", {0, 0}, {400, 300});
    engine::ScrollRect& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    RectTransform& content = MakeRect(view.gameObject(), "Content", {0, 0}, {0, 1000}, false);

    void SetUp() override {
        // The content is as wide as the view and hangs from its top edge, so an anchoredPosition.y
        // of 0 means scrolled to the top, and larger values move it up to show what lies below.
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
        scroll.content = &content;
        scroll.horizontal = false;
    }
    float ContentTop() const { return content.ScreenRect().max().y; }
    float ViewTop() const { return view.ScreenRect().max().y; }
};

TEST_F(Scrolling, DraggingMovesTheContentWithinItsSize) {
    scroll.Scroll({30, 200});
    EXPECT_FLOAT_EQ(ContentTop(), ViewTop() + 200);
    EXPECT_FLOAT_EQ(content.anchoredPosition.x, 0);  // horizontal scrolling is off
    scroll.Scroll({0, 10000});                       // as far as the content's bottom reaches the view's
    // 1000 of content less 300 of view leaves 700 to scroll.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 700);
    EXPECT_FLOAT_EQ(content.ScreenRect().min.y, view.ScreenRect().min.y);
    scroll.Scroll({0, -10000});  // and back to the top, no further
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 0);
}

TEST_F(Scrolling, AContentSmallerThanTheViewStaysAtItsTop) {
    // At 100 the content is lower than the 300 of the view, so there is nothing to scroll and the
    // request for 50 has no effect.
    content.sizeDelta.y = 100;
    scroll.Scroll({0, 50});
    EXPECT_FLOAT_EQ(ContentTop(), ViewTop());
    content.anchoredPosition.y = -80;  // moved by code: clamped at the end of the frame
    e.RunFrames(1);
    EXPECT_FLOAT_EQ(ContentTop(), ViewTop());
}

TEST_F(Scrolling, ADragOverAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    // 400 above the centre of the 1000 high content is 100 below its top, which puts the item
    // inside the view, where it can be pressed.
    engine::Button& item = MakeButton(content.gameObject(), "Item", {0, 400}, {200, 100}, &clicks);
    engine::EventSystem& es = engine::EventSystem::current();
    const glm::vec2 at = item.GetComponent<RectTransform>()->ScreenRect().center();
    es.PointerDown(at);
    es.PointerMove(at + glm::vec2(0, 4));  // below the drag threshold: still a press
    es.PointerMove(at + glm::vec2(0, 60));
    es.PointerUp(at + glm::vec2(0, 60));
    EXPECT_EQ(clicks, 0);
    // The whole 60 counts, including the first 4 that did not start the drag.
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 60);
    // The item has moved with the content, so its centre is looked up again instead of using the
    // old point.
    es.Click(item.GetComponent<RectTransform>()->ScreenRect().center());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
