// Sliding UI panels and the two-state switch view.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Components/SlideOutUIPanelComponent.h"
#include "framework/Components/SlideToPointUIPanelComponent.h"
#include "framework/Views/BaseGoSwitcherView.h"
#include "tests/framework/FrameworkFixture.h"

using Framework::Components::SlideOutUIPanelComponent;
using Framework::Components::SlideToPointUIPanelComponent;

namespace {

// The canvas is created by a member initialiser, which runs after the FrameworkFixture base is
// constructed and before the constructor body adds its components.
struct SlidePanels : FrameworkFixture {
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    SlidePanels() {
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
    }
    // The position is written after parenting and after the component is added, so it is the last
    // word on where the panel stands before its first frame.
    engine::RectTransform& Rect(const char* name, glm::vec2 at) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.transform().SetParent(&canvas.transform(), false);
        auto& r = o.AddComponent<engine::RectTransform>();
        r.anchoredPosition = at;
        return r;
    }
    // Steps at 60 frames per second, so a movement of 0.5 s is spread over about 30 frames.
    void Seconds(double s) { e.RunSeconds(s, 1.0 / 60); }
};

TEST_F(SlidePanels, ASlideToPointPanelOpensAtItsTargetAndClosesWhereItWasPlaced) {
    engine::RectTransform& target = Rect("Target", {-40, -250});
    engine::RectTransform& panel = Rect("Panel", {700, -250});
    auto& slide = panel.gameObject().AddComponent<SlideToPointUIPanelComponent>();
    slide.targetPoint = &target;
    slide.openSpeed = 0.5f;
    slide.closeSpeed = 0.25f;
    // These first frames let the panel start and take its current position as the closed one; the
    // target and speeds are set before them.
    Seconds(0.1);
    EXPECT_FALSE(slide.isOpened);
    EXPECT_EQ(panel.anchoredPosition, glm::vec2(700, -250));  // rests where it was placed
    slide.SwitchState();
    Seconds(0.25);
    // The flag flips with SwitchState, not on arrival: it is already true while the panel is still
    // between the two points.
    EXPECT_TRUE(slide.isOpened);
    EXPECT_LT(panel.anchoredPosition.x, 700);
    EXPECT_GT(panel.anchoredPosition.x, -40);  // half-way through a 0.5 s movement
    // Pressed again while moving: back from wherever it is.
    slide.SwitchState();
    EXPECT_FALSE(slide.isOpened);
    // Both speeds act as durations in seconds. 0.4 s outlasts the closing time of 0.25 s, and the
    // 0.6 s below outlasts the opening time of 0.5 s.
    Seconds(0.4);
    EXPECT_EQ(panel.anchoredPosition, glm::vec2(700, -250));
    slide.OpenPanel();
    Seconds(0.6);
    EXPECT_EQ(panel.anchoredPosition, glm::vec2(-40, -250));
}

TEST_F(SlidePanels, ASlideOutPanelRestsMirroredAndOpensWhereItWasPlaced) {
    // The horizontal flag negates x and the vertical flag negates y. From (120, -40), horizontal
    // alone gives (-120, -40); with neither flag the closed and open positions are the same.
    const struct {
        bool h, v;
        glm::vec2 closed;
    } cases[] = {{true, true, {-120, 40}}, {true, false, {-120, -40}}, {false, true, {120, 40}}, {false, false, {120, -40}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + std::to_string(c.v));
        engine::RectTransform& panel = Rect("Panel", {120, -40});
        auto& slide = panel.gameObject().AddComponent<SlideOutUIPanelComponent>();
        // The flags go in before the first frame because the panel moves to its closed position
        // when it starts. A new panel is built for each row for the same reason.
        slide.horizontalSide = c.h;
        slide.verticalSide = c.v;
        slide.isOpened = true;  // reset when it starts
        Seconds(0.5);
        EXPECT_FALSE(slide.isOpened);
        EXPECT_EQ(panel.anchoredPosition, c.closed);
        slide.SwitchState();
        Seconds(0.5);
        EXPECT_EQ(panel.anchoredPosition, glm::vec2(120, -40));
        engine::Destroy(panel.gameObject());
    }
}

TEST_F(SlidePanels, ASwitchViewShowsExactlyOneOfItsTwoObjects) {
    engine::SceneObject& on = engine::SceneObject::Create("On");
    engine::SceneObject& off = engine::SceneObject::Create("Off");
    auto& view = engine::SceneObject::Create("Switch").AddComponent<Framework::Views::BaseGoSwitcherView>();
    view.onObject = &on;
    view.offObject = &off;
    // Without an argument Switch flips the state and returns the new one, so the first call
    // returning true shows that a new view counts as off.
    EXPECT_TRUE(view.Switch());
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_FALSE(view.Switch());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    // With an argument Switch sets the state instead of flipping it: the view is already off here
    // and stays off.
    EXPECT_FALSE(view.Switch(false));
    EXPECT_TRUE(off.activeSelf());
    EXPECT_TRUE(view.Switch(true));
    EXPECT_TRUE(on.activeSelf());
}

}  // namespace
