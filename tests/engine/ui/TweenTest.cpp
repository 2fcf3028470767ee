/*
 * Moves rectangles through a running engine one frame at a time and checks where they stand after
 * a known number of frames. The tween tests declare the engine first, then make a panel, start a
 * move on it and step the frames with one shared step length. The rectangle's anchored position
 * carries the result, so the checks read it directly. The last test runs no frames: it checks
 * easing names, their reading from JSON and the end values of curves.
 */
#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenModule.h"
#include "engine/ui/RectTransform.h"

using engine::Ease;
using engine::RectTransform;
using engine::Tween;
using ::testing::HasSubstr;

namespace {

// 64 steps add up to exactly 1.0, so a one-second move ends on frame 64. A step such as 1/60 is
// rounded, and its sum could end a move a frame early or late.
constexpr double kDt = 1.0 / 64;  // exact in binary: frame counts give exact times

RectTransform& MakePanel(glm::vec2 at = {0, 0}) {
    auto& rt = engine::SceneObject::Create("Panel").AddComponent<RectTransform>();
    rt.anchoredPosition = at;
    return rt;
}

TEST(Tween, EndsExactlyAtItsTargetWithoutSnapping) {
    engine::Engine e;
    RectTransform& rt = MakePanel({3, 4});
    // OutBack passes its target and comes back, and neither coordinate is exact in a float, so the
    // exact comparison below also catches a last step that only lands close.
    Tween::MoveAnchored(rt, {10.3f, -4.7f}, 1.0, Ease::OutBack);
    e.RunFrames(63, kDt);
    EXPECT_TRUE(Tween::IsMoving(rt));
    EXPECT_NE(rt.anchoredPosition, glm::vec2(10.3f, -4.7f));
    e.RunFrames(1, kDt);
    EXPECT_EQ(rt.anchoredPosition, glm::vec2(10.3f, -4.7f));
    EXPECT_FALSE(Tween::IsMoving(rt));
}

// Starts a move from its frame hook, as a screen's code does.
struct MovesOnFrame final : engine::Behaviour {
    RectTransform* rect = nullptr;
    // With -1 no frame matches, since seen counts up from 0.
    int frame = -1;  // the frame (counted from 0) in which to start
    int seen = 0;
    void Update() override {
        // The old count is compared before it grows, so frame = 1 starts the move in the second
        // Update and in no other.
        if (seen++ == frame) Tween::MoveAnchored(*rect, {64, 0}, 1.0, Ease::Linear);
    }
};

TEST(Tween, AMoveStartedInAFrameFirstAdvancesInTheNextFrame) {
    engine::Engine e;
    RectTransform& rt = MakePanel();
    auto& starter = engine::SceneObject::Create("Starter").AddComponent<MovesOnFrame>();
    starter.rect = &rt;
    starter.frame = 1;
    e.RunFrames(2, kDt);  // started by the second frame's hook, after which the tweens ran
    EXPECT_TRUE(Tween::IsMoving(rt));
    EXPECT_EQ(rt.anchoredPosition, glm::vec2(0, 0));
    e.RunFrames(1, kDt);
    // 64 units over 64 frames is one unit a frame; 2 here would mean that the starting frame had
    // counted too.
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 1);
    e.RunFrames(63, kDt);
    EXPECT_EQ(rt.anchoredPosition, glm::vec2(64, 0));
    EXPECT_FALSE(Tween::IsMoving(rt));
}

struct Midpoint {
    const char* ease;
    double value;  // eased progress halfway through
};

class EasingAtTheMidpoint : public ::testing::TestWithParam<Midpoint> {};

TEST_P(EasingAtTheMidpoint, FollowsItsCurve) {
    engine::Engine e;
    RectTransform& rt = MakePanel();
    Tween::MoveAnchored(rt, {100, -200}, 1.0, GetParam().ease);
    e.RunFrames(32, kDt);
    // easeInBack gives about -0.088 here, so x is near -8.8, behind the start. The y distance is
    // twice as long, hence the doubled tolerance.
    EXPECT_NEAR(rt.anchoredPosition.x, 100 * GetParam().value, 1e-3);
    EXPECT_NEAR(rt.anchoredPosition.y, -200 * GetParam().value, 2e-3);
}

// The ease string also becomes the test name's suffix, so each must be unique and free of
// punctuation. The last row repeats easeOutBounce's value through the short name.
INSTANTIATE_TEST_SUITE_P(Tween, EasingAtTheMidpoint,
                         ::testing::Values(Midpoint{"linear", 0.5}, Midpoint{"easeInQuad", 0.25}, Midpoint{"easeOutQuad", 0.75},
                                           Midpoint{"easeInOutQuad", 0.5}, Midpoint{"easeInCubic", 0.125},
                                           Midpoint{"easeOutCubic", 0.875}, Midpoint{"easeInQuint", 0.03125},
                                           Midpoint{"easeInSine", 1 - std::cos(M_PI / 4)}, Midpoint{"easeInExpo", 0.03125},
                                           Midpoint{"easeInBack", 0.25 * (2.70158 * 0.5 - 1.70158)},
                                           Midpoint{"easeOutElastic", 1.015625}, Midpoint{"easeOutBounce", 0.765625},
                                           Midpoint{"easeInBounce", 0.234375}, Midpoint{"OutBounce", 0.765625}),
                         [](const auto& info) { return std::string(info.param.ease); });

TEST(Tween, TheMostRecentlyStartedOfTwoOverlappingMovementsEndsAtItsTarget) {
    engine::Engine e;
    RectTransform& rt = MakePanel();
    Tween::MoveAnchored(rt, {100, 0}, 1.0, Ease::Linear);
    e.RunFrames(32, kDt);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 50);
    // Back the other way, from where the first left it.
    Tween::MoveAnchored(rt, {0, 100}, 1.0, Ease::Linear);
    e.RunFrames(32, kDt);
    // Halfway from 50 to 0; the first move, had it still been running, would have pulled x towards
    // 100.
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 25);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 50);
    e.RunFrames(32, kDt);
    EXPECT_EQ(rt.anchoredPosition, glm::vec2(0, 100));
    e.RunFrames(64, kDt);  // the first movement's time has long run out; nothing moves back
    EXPECT_EQ(rt.anchoredPosition, glm::vec2(0, 100));
}

TEST(Tween, RunsOnScaledGameTime) {
    engine::Engine e;
    RectTransform& rt = MakePanel();
    Tween::MoveAnchored(rt, {100, 0}, 1.0, Ease::Linear);
    engine::Time::SetTimeScale(0);
    e.RunFrames(32, kDt);
    EXPECT_EQ(rt.anchoredPosition.x, 0);
    engine::Time::SetTimeScale(2);
    // At scale 2, 16 frames make 16 / 64 * 2 = 0.5 s, half the move; the 32 frames at scale 0
    // added nothing.
    e.RunFrames(16, kDt);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 50);
    e.RunFrames(16, kDt);
    EXPECT_EQ(rt.anchoredPosition.x, 100);
}

TEST(Tween, AMovementOfADestroyedRectangleIsDropped) {
    engine::Engine e;
    RectTransform& rt = MakePanel();
    Tween::MoveAnchored(rt, {100, 0}, 1.0, Ease::Linear);
    engine::Destroy(rt.gameObject());
    e.RunFrames(2, kDt);
    // The rectangle is gone with its object, so the module's count is checked and rt is not read
    // again.
    EXPECT_EQ(e.Module<engine::TweenModule>().runningCount(), 0);
}

TEST(Ease, NamesAreReadInBothFormsAndAnUnknownOneListsTheKnown) {
    EXPECT_EQ(engine::EaseFromName("easeInOutCirc"), Ease::InOutCirc);
    EXPECT_EQ(engine::EaseFromName("InOutCirc"), Ease::InOutCirc);
    EXPECT_STREQ(engine::EaseName(Ease::OutElastic), "easeOutElastic");
    try {
        engine::EaseFromName("easeSideways");
        FAIL() << "no error";
    } catch (const engine::Error& err) {
        EXPECT_THAT(err.what(), HasSubstr("unknown easing \"easeSideways\""));
        EXPECT_THAT(err.what(), HasSubstr("easeInOutBounce"));
    }
    engine::ReadContext ctx("Scenes/Menu.json");
    Ease read = Ease::Linear;
    engine::FieldCodec<Ease>::Read(engine::Json("OutBack"), read, ctx);
    EXPECT_EQ(read, Ease::OutBack);
    EXPECT_THROW(engine::FieldCodec<Ease>::Read(engine::Json("nope"), read, ctx), engine::ContentError);
    for (Ease ease : {Ease::InBack, Ease::OutElastic, Ease::InOutBounce}) {
        // The ends are compared exactly, as an eased value slightly off 1 would leave a move
        // beside its target.
        EXPECT_EQ(engine::EaseValue(ease, 0), 0);
        EXPECT_EQ(engine::EaseValue(ease, 1), 1);
    }
}

}  // namespace
