#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/window/WindowFixture.h"

namespace {

engine::Camera& AddCamera(const std::string& name, glm::vec4 rect, engine::Color background, float depth,
                          engine::CameraClearFlags flags = engine::CameraClearFlags::SolidColor) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.transform().SetPosition({0, 0, -10});
    auto& c = o.AddComponent<engine::Camera>();
    c.rect = rect;
    c.backgroundColor = background;
    c.clearFlags = flags;
    c.depth = depth;
    return c;
}

}  // namespace

// Each camera clears and draws only its own rectangle of the drawable; cameras of a higher depth
// draw later, over those below them.
TEST_F(WindowFixture, CamerasDrawIntoTheirViewportsInDepthOrder) {
    // Made in the reverse of their depth order: the order of drawing is the depths'.
    AddCamera("Inset", {0.4f, 0.4f, 0.2f, 0.2f}, {1, 1, 0, 1}, 5);
    AddCamera("Right", {0.5f, 0, 0.5f, 1}, {0, 0, 1, 1}, 1);
    AddCamera("Left", {0, 0, 0.5f, 1}, {1, 0, 0, 1}, 0);
    // Clears nothing of its own: what it covers keeps the colours below it.
    AddCamera("Overlay", {0, 0, 1, 1}, {0, 1, 0, 1}, 9, engine::CameraClearFlags::Depth);
    Frames(2);
    const glm::ivec2 s = window->drawableSize();
    struct Probe {
        const char* where;
        float x, y;
        Rgb colour;
    } probes[] = {
        {"left half", 0.2f, 0.2f, {255, 0, 0}},
        {"left half, top", 0.1f, 0.9f, {255, 0, 0}},
        {"right half", 0.8f, 0.2f, {0, 0, 255}},
        {"right half, top", 0.9f, 0.9f, {0, 0, 255}},
        {"the inset, over both", 0.45f, 0.5f, {255, 255, 0}},
        {"the inset's right part", 0.55f, 0.5f, {255, 255, 0}},
        {"just left of the inset", 0.38f, 0.5f, {255, 0, 0}},
        {"just right of the inset", 0.62f, 0.5f, {0, 0, 255}},
    };
    for (const Probe& p : probes) {
        const Rgb got = Pixel(static_cast<int>(p.x * static_cast<float>(s.x)), static_cast<int>(p.y * static_cast<float>(s.y)));
        EXPECT_TRUE(std::abs(got.r - p.colour.r) < 8 && std::abs(got.g - p.colour.g) < 8 && std::abs(got.b - p.colour.b) < 8)
            << p.where << ": " << got.r << ", " << got.g << ", " << got.b;
    }
    Keep("viewports");
}

// A strip no camera covers stays black, and a camera's aspect follows its rectangle.
TEST_F(WindowFixture, WhatNoCameraCoversIsBlack) {
    engine::Camera& top = AddCamera("Top", {0, 0.5f, 1, 0.5f}, {1, 1, 1, 1}, 0);
    Frames(2);
    const glm::ivec2 s = window->drawableSize();
    const Rgb below = Pixel(s.x / 2, s.y / 4), above = Pixel(s.x / 2, s.y * 3 / 4);
    EXPECT_TRUE(below.r < 8 && below.g < 8 && below.b < 8) << below.r << ", " << below.g << ", " << below.b;
    EXPECT_TRUE(above.r > 247 && above.g > 247 && above.b > 247) << above.r << ", " << above.g << ", " << above.b;
    EXPECT_FLOAT_EQ(top.aspect(), static_cast<float>(s.x) / static_cast<float>(s.y / 2));
}
