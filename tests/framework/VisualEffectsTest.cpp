/*
 * Checks small visual helpers by running engine frames of a fixed length and reading the result
 * from the material, the GUI labels, the capture requests or the sprite. Timed helpers depend on
 * the sum of those frame lengths, so the frame counts and steps are part of what is expected.
 * Components are set up between being added and the first frame or activation, which is when they
 * begin to act on their fields.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImmediateGui.h"
#include "framework/Common/CountdownEffect.h"
#include "framework/Common/FPSCounter.h"
#include "framework/Common/RandomSpriteChooser.h"
#include "framework/Common/RandomTextureChooser.h"
#include "framework/Common/ScreenMaker.h"
#include "framework/Common/UVAnimation.h"
#include "tests/framework/FrameworkFixture.h"

using engine::SceneObject;
using namespace Framework::Common;

namespace {

struct VisualEffectsTest : FrameworkFixture {};

// Steps that add up exactly in binary, so game time lands on the sheet frames the table names.
constexpr double kExactDt = 1.0 / 32.0;

// The index is the whole part of time × fps, modulo the number of cells. Its column is index mod
// tilesX and its row index / tilesX, and as texture y runs upwards, the y offset is 1 - (row + 1)
// / tilesY. After 5 frames at 30 fps on a 4 x 4 sheet: 5 / 32 × 30 = 4.69, index 4, column 0, row
// 1, offset (0, 0.5).
TEST_F(VisualEffectsTest, UVAnimationWalksTheSheetLeftToRightTopToBottom) {
    struct Case {
        int tilesX, tilesY, fps, frames;  // game time = frames / 32 s
        int index;
        glm::vec2 offset, scale;
    };
    const Case cases[] = {
        {4, 4, 30, 1, 0, {0, 0.75f}, {0.25f, 0.25f}},      // 0.94 sheet frames
        {4, 4, 30, 2, 1, {0.25f, 0.75f}, {0.25f, 0.25f}},  // 1.875
        {4, 4, 30, 5, 4, {0, 0.5f}, {0.25f, 0.25f}},       // 4.69: second row
        {4, 4, 30, 16, 15, {0.75f, 0}, {0.25f, 0.25f}},    // 0.5 s: the last cell
        {4, 4, 30, 18, 0, {0, 0.75f}, {0.25f, 0.25f}},     // 16.9: wrapped to the first
        {2, 1, 10, 4, 1, {0.5f, 0}, {0.5f, 1}},            // one row: y offset 0
        {1, 3, 8, 12, 0, {0, 2.0f / 3}, {1, 1.0f / 3}},    // 0.375 s × 8 = 3 → 3 mod 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tilesX << "x" << c.tilesY << " at " << c.fps << " fps, frame " << c.frames);
        // A new engine for each row starts game time at 0, on which frames / 32 relies.
        engine::Engine local;
        SceneObject& o = SceneObject::Create("Sheet");
        auto& mr = o.AddComponent<engine::MeshRenderer>();
        auto& uv = o.AddComponent<UVAnimation>();
        uv.uvTileX = c.tilesX;
        uv.uvTileY = c.tilesY;
        uv.fps = c.fps;
        local.RunFrames(c.frames, kExactDt);
        EXPECT_EQ(uv.index, c.index);
        EXPECT_NEAR(uv.offset.x, c.offset.x, 1e-6f);
        EXPECT_NEAR(uv.offset.y, c.offset.y, 1e-6f);
        EXPECT_EQ(uv.size, c.scale);
        EXPECT_EQ(uv.renderer, &mr);
        EXPECT_EQ(mr.material().GetTextureOffset("_MainTex"), uv.offset);
        EXPECT_EQ(mr.material().GetTextureScale("_MainTex"), c.scale);
    }
}

TEST_F(VisualEffectsTest, UVAnimationChangesOnlyItsOwnRenderersMaterial) {
    auto shared = std::make_shared<engine::Material>();
    SceneObject& a = SceneObject::Create("A");
    auto& ra = a.AddComponent<engine::MeshRenderer>();
    ra.SetSharedMaterial(shared);
    a.AddComponent<UVAnimation>();
    SceneObject& b = SceneObject::Create("B");
    auto& rb = b.AddComponent<engine::MeshRenderer>();
    rb.SetSharedMaterial(shared);
    e.RunFrames(5, kExactDt);
    // Both renderers began with this material. It keeps offset 0 and scale 1, so the animation has
    // written to a material of a's own.
    EXPECT_EQ(shared->mainTextureOffset(), glm::vec2(0, 0));
    EXPECT_EQ(rb.sharedMaterial()->mainTextureScale(), glm::vec2(1, 1));
    // No tile counts were set, so this is 1/4 from the default sheet of 4 x 4 cells.
    EXPECT_EQ(ra.material().mainTextureScale(), glm::vec2(0.25f, 0.25f));
}

// Records what the base class asks of it.
class Flash final : public CountdownEffect {
  public:
    int applied = 0, reset = 0;

  protected:
    void ApplyEffect() override { ++applied; }
    void ResetEffect() override { ++reset; }
};

TEST_F(VisualEffectsTest, CountdownNeverShortensTheTimeLeftNorAppliesTwice) {
    auto& f = SceneObject::Create("Flash").AddComponent<Flash>();
    f.StartEffect(3);
    EXPECT_EQ(f.applied, 1);
    EXPECT_TRUE(f.isStarted());
    // 2 is less than the 3 seconds left and is dropped, while the 5 below replaces them. Neither
    // applies the effect again, because it is already running.
    f.StartEffect(2);
    EXPECT_FLOAT_EQ(f.countdownTime, 3);
    f.StartEffect(5);
    EXPECT_FLOAT_EQ(f.countdownTime, 5);
    EXPECT_EQ(f.applied, 1);

    // 5 s are 300 frames. Stopping at 298 and going on to 301 keeps clear of the exact end, where
    // the rounding of 1/60 could shift the result by a frame.
    e.RunFrames(60 * 5 - 2, 1.0 / 60);
    EXPECT_TRUE(f.isStarted());
    EXPECT_EQ(f.reset, 0);
    e.RunFrames(3, 1.0 / 60);
    EXPECT_FALSE(f.isStarted());
    EXPECT_EQ(f.reset, 1);
    // More frames after the end must not reset the effect a second time.
    e.RunFrames(10, 1.0 / 60);
    EXPECT_EQ(f.reset, 1);

    // Ended by hand; the next start applies again with the larger of the times.
    f.countdownTime = 0;
    f.StartEffect(1);
    f.CountDownEnd();
    EXPECT_FALSE(f.isStarted());
    EXPECT_EQ(f.reset, 2);
    // CountDownEnd left the 1 second in countdownTime and no frame has run since, so 0.5 is the
    // smaller time and 1 stays. The count of 3 comes from the starts with 3, 1 and 0.5.
    f.StartEffect(0.5f);
    EXPECT_EQ(f.applied, 3);
    EXPECT_FLOAT_EQ(f.countdownTime, 1);
}

TEST_F(VisualEffectsTest, ScreenMakerNumbersItsScreenshotsAndLogsEachOne) {
    auto& world = e.Module<engine::RenderWorld>();
    world.SetScreenAttached(true);
    auto& sm = SceneObject::Create("Dev").AddComponent<ScreenMaker>();
    for (int i = 0; i < 3; ++i) {
        engine::InputFeed::KeyDown("s");
        // The key is down for two frames but gives one screenshot, so it is the press that counts
        // and not the holding.
        e.RunFrames(2, 1.0 / 60);  // fed input belongs to the next frame
        engine::InputFeed::KeyUp("s");
        e.RunFrames(2, 1.0 / 60);
    }
    engine::InputFeed::KeyDown("a");  // another key takes nothing
    e.RunFrames(2, 1.0 / 60);
    EXPECT_EQ(sm.i, 3);
    // The number is raised before it is used in the name, so the first file is number 1 and i ends
    // equal to the last number.
    EXPECT_EQ(world.TakeCaptureRequests(), (std::vector<std::string>{"Screenshot1.png", "Screenshot2.png", "Screenshot3.png"}));
    const auto& log = engine::Log::Captured();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& l) { return l.text == "ScreenShotDone"; }), 3);
}

TEST_F(VisualEffectsTest, FPSCounterShowsTheFramesOfTheLastFullSecondOnceASecond) {
    auto& gui = e.Module<engine::ImmediateGui>();
    auto& fps = SceneObject::Create("Fps").AddComponent<FPSCounter>();
    e.RunFrames(30, 1.0 / 60);
    ASSERT_EQ(gui.labelCount(), 1);
    // Only half a second has passed, so no full second has been counted yet.
    EXPECT_EQ(gui.label(0).text, "FPS: 0");
    const auto& l = gui.label(0);
    EXPECT_EQ(l.rect.min, glm::vec2(10, 10));
    EXPECT_EQ(l.rect.size, glm::vec2(100, 50));
    EXPECT_EQ(l.style.fontSize, 40);
    EXPECT_EQ(l.style.fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(l.style.textColor.r, 1);
    EXPECT_EQ(l.style.textColor.a, 1);

    std::string last = gui.label(0).text;
    int changes = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        e.RunFrames(1, 1.0 / 60);
        if (gui.label(0).text != last) ++changes, last = gui.label(0).text;
    }
    // Rounding of 1/60 can let one more frame fall into a counted second, so 60 and 61 are both
    // right.
    EXPECT_GE(fps.counter, 60);
    EXPECT_LE(fps.counter, 61);
    EXPECT_EQ(changes, 1);  // 0 → about 60 once; the same count later changes nothing shown

    // A disabled counter draws nothing.
    fps.SetEnabled(false);
    e.RunFrames(1, 1.0 / 60);
    // Labels are drawn anew each frame, so one frame without the counter leaves none.
    EXPECT_EQ(gui.labelCount(), 0);
}

TEST_F(VisualEffectsTest, RandomChoosersPickEveryElementOfTheirLists) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 3; ++i) sprites.push_back(engine::Sprite::Create(std::make_shared<engine::Texture>(), {0, 0, 1, 1}));
    SceneObject& o = SceneObject::Create("Pick");
    // Inactive while it is being set up, so that the first pick happens after the list of sprites
    // has been filled.
    o.SetActive(false);
    auto& chooser = o.AddComponent<RandomSpriteChooser>();
    chooser.sprites = sprites;
    auto* sr = o.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);  // required sibling
    std::set<engine::Sprite*> seen;
    // With equal chances, the odds that 60 picks miss one of three sprites are below one in a
    // billion, so the test doesn't fail by bad luck.
    for (int i = 0; i < 60; ++i) {
        o.SetActive(true);  // a new pick whenever enabled
        seen.insert(sr->sprite.get());
        o.SetActive(false);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(nullptr), 0u);

    std::set<engine::Texture*> textures;
    for (int i = 0; i < 40; ++i) {
        SceneObject& t = SceneObject::Create("Tex");
        auto& tc = t.AddComponent<RandomTextureChooser>();
        // The object is already active here, but its texture is read only after the frame below,
        // so filling the list now is in time.
        for (size_t k = 0; k < sprites.size(); ++k) tc.textures.push_back(std::make_shared<engine::Texture>());
        auto* mr = t.GetComponent<engine::MeshRenderer>();
        ASSERT_NE(mr, nullptr);
        e.RunFrames(1, 1.0 / 60);
        auto chosen = mr->material().mainTexture().get();
        // Compares addresses, since the textures are all made alike and can be told apart only by
        // identity.
        EXPECT_TRUE(std::any_of(tc.textures.begin(), tc.textures.end(), [&](auto& x) { return x.get() == chosen; }));
        textures.insert(chosen);
    }
}

}  // namespace
