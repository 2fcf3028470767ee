#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "tests/window/WindowFixture.h"

namespace {

// A slider of 0…10 in whole steps across the middle of a canvas made for 1080 × 1920.
engine::Slider& MakeSlider() {
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>().screenMatchMode = engine::ScreenMatchMode::Expand;
    engine::SceneObject& o = engine::SceneObject::Create("Volume");
    o.transform().SetParent(&canvas.transform(), false);
    o.AddComponent<engine::RectTransform>().sizeDelta = {600, 60};
    auto& s = o.AddComponent<engine::Slider>();
    s.SetMaxValue(10);
    s.SetWholeNumbers(true);
    return s;
}

}  // namespace

// The mouse drags a slider through the window system, as a player does; so does a finger.
TEST_F(WindowFixture, ASliderFollowsTheMouseAndAFinger) {
    engine::Slider& slider = MakeSlider();
    std::vector<float> changes;
    slider.onValueChanged.Connect([&](float v) { changes.push_back(v); });
    Frames(1);
    const engine::UiRect track = slider.TrackRect();
    auto along = [&](float t) { return glm::vec2(track.min.x + track.size.x * t, track.center().y); };

    // The mouse: a press on the track at 30 %, a drag to 72 %, and beyond the end.
    glm::ivec2 w = ToWindow(along(0.3f));
    window->PushMouseMove(w.x, w.y);
    window->PushMouseButton(w.x, w.y, true);
    Frames(1);
    EXPECT_EQ(slider.value(), 3);
    w = ToWindow(along(0.72f));
    window->PushMouseMove(w.x, w.y);
    Frames(1);
    EXPECT_EQ(slider.value(), 7);
    const glm::ivec2 past = ToWindow(along(1.3f));
    window->PushMouseMove(past.x, past.y);
    window->PushMouseButton(past.x, past.y, false);
    Frames(1);
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(changes, (std::vector<float>{3, 7, 10}));
    Keep("slider");

    // A finger: down on the handle, moved to 20 %, lifted.
    const glm::vec2 size = window->drawableSize();
    auto finger = [&](float t) {
        const glm::vec2 p = along(t);
        return glm::vec2(p.x / size.x, 1 - p.y / size.y);
    };
    glm::vec2 f = finger(1.0f);
    window->PushFinger(f.x, f.y, true);
    Frames(1);
    EXPECT_EQ(slider.value(), 10);  // taken where it is: no jump
    f = finger(0.2f);
    window->PushFingerMove(f.x, f.y);
    Frames(1);
    EXPECT_EQ(slider.value(), 2);
    window->PushFinger(f.x, f.y, false);
    Frames(1);
    EXPECT_EQ(engine::EventSystem::current().dragged(), nullptr);
    EXPECT_EQ(changes, (std::vector<float>{3, 7, 10, 2}));
    // The drawn handle is where the value says: white at 20 % of the track, the dark track at 60 %.
    Frames(1);
    const glm::vec2 handle = along(0.2f), empty = along(0.6f);
    const Rgb h = Pixel(static_cast<int>(handle.x), static_cast<int>(handle.y));
    const Rgb t = Pixel(static_cast<int>(empty.x), static_cast<int>(empty.y));
    EXPECT_GT(h.r + h.g + h.b, 700) << h.r << ", " << h.g << ", " << h.b;
    EXPECT_LT(t.r + t.g + t.b, 200) << t.r << ", " << t.g << ", " << t.b;
}
