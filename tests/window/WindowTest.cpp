#include <cstring>

#include "engine/render/ScreenCapture.h"
#include "game/Level/GameControlModel.h"
#include "tests/window/WindowFixture.h"

TEST_F(WindowFixture, OpensAtTheAskedSizeAndDrawsTheMainScene) {
    EXPECT_EQ(window->windowSize(), glm::ivec2(kWidth, kHeight));
    EXPECT_EQ(e.screenWidth(), window->drawableSize().x);
    EXPECT_EQ(e.screenHeight(), window->drawableSize().y);
    StartMain();
    ASSERT_EQ(window->lastFrame().size(), static_cast<size_t>(window->drawableSize().x * window->drawableSize().y * 4));
    // The camera's clear colour (#1E2A44) shows where nothing is drawn.
    const auto corner = Pixel(2, window->drawableSize().y - 3);
    EXPECT_NEAR(corner.r, 0x1E, 3);
    EXPECT_NEAR(corner.g, 0x2A, 3);
    EXPECT_NEAR(corner.b, 0x44, 3);
    EXPECT_GT(window->stats().drawCalls, 0);
    Keep("main");
}

TEST_F(WindowFixture, ALevelIsDrawnWithShadedBlocksAndItsBar) {
    StartMain();
    auto* control = Resolve<GameControlModel>();
    ASSERT_NE(control, nullptr);
    control->LoadLevel(1);
    Frames(3);
    // Blocks, hero, star, backdrop and their shading: far more than a cleared screen.
    EXPECT_GT(DistinctColours(), 12);
    Keep("level1");
    control->LoadLevel(30);
    Frames(3);
    EXPECT_GT(DistinctColours(), 12);
    Keep("level30");
}

TEST_F(WindowFixture, ScreenshotsAreThePngOfTheDrawable) {
    StartMain();
    window->RequestScreenshot();
    engine::ScreenCapture::CaptureScreenshot("Screenshot7.png");
    Frames(1);
    ASSERT_EQ(window->screenshots().size(), 2u);
    const auto folder = settings.folder() / "screenshots";
    EXPECT_EQ(window->screenshots()[0], folder / "Screenshot7.png");
    EXPECT_EQ(window->screenshots()[1], folder / "Screenshot1.png");
    for (const auto& f : window->screenshots()) {
        const auto [w, h] = PngSize(f);
        EXPECT_EQ(w, window->drawableSize().x) << f;
        EXPECT_EQ(h, window->drawableSize().y) << f;
    }
    // F12 takes the next free number.
    window->PushKey("F12", true);
    window->PushKey("F12", false);
    Frames(1);
    ASSERT_EQ(window->screenshots().size(), 3u);
    EXPECT_EQ(window->screenshots()[2], folder / "Screenshot2.png");
    EXPECT_TRUE(Logged("screenshot saved to " + (folder / "Screenshot2.png").string()));
}

TEST_F(WindowFixture, ResizingChangesTheScreenTheEngineSees) {
    StartMain();
    window->ResizeWindow(800, 600);
    Frames(2);
    EXPECT_EQ(window->windowSize(), glm::ivec2(800, 600));
    EXPECT_EQ(e.screenWidth(), window->drawableSize().x);
    EXPECT_EQ(e.screenHeight(), window->drawableSize().y);
    EXPECT_EQ(window->lastFrame().size(), static_cast<size_t>(800 * 600 * 4));
}

TEST_F(WindowFixture, LosingFocusPausesTheGameAndReturningResumesIt) {
    StartMain();
    engine::Time::SetTimeScale(1);
    window->PushFocus(false);
    Frames(1);
    EXPECT_TRUE(window->paused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    const double t = engine::Time::time();
    Frames(5);
    EXPECT_EQ(engine::Time::time(), t);
    window->PushFocus(true);
    Frames(2);
    EXPECT_FALSE(window->paused());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_GT(engine::Time::time(), t);
}

TEST_F(WindowFixture, MouseInWindowCoordinatesReachesTheEngineInDrawablePixelsFromTheBottom) {
    StartMain();
    window->PushMouseMove(100, 200);
    window->PushMouseButton(100, 200, true);
    Frames(1);
    const glm::vec3 p = engine::Input::mousePosition();
    const glm::vec2 k = glm::vec2(window->drawableSize()) / glm::vec2(window->windowSize());
    EXPECT_FLOAT_EQ(p.x, 100 * k.x);
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(window->drawableSize().y) - 200 * k.y);
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    window->PushMouseButton(100, 200, false);
    Frames(1);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}
