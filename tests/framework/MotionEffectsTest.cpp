#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerRoot.h"
#include "engine/di/SceneBindingExtension.h"
#include "framework/Components/PositionPingPongChanger.h"
#include "framework/Components/RotateAround.h"
#include "framework/Components/SmoothRotation.h"
#include "framework/Managers/UpdateManager.h"
#include "tests/framework/FrameworkFixture.h"

using engine::SceneObject;
using Framework::Components::PositionPingPongChanger;
using Framework::Components::RotateAround;
using Framework::Components::SmoothRotation;
using Framework::Managers::UpdateManager;

namespace {

// Sixty steps make one second, so frame counts below convert directly: 180 frames are 3 seconds.
constexpr double kDt = 1.0 / 60.0;

struct PingPongCase {
    const char* name;
    glm::vec3 minOffset, maxOffset;
    float speed;
    float turnZ;   // degrees; turns the local y axis away from world y
    int axis;      // the world axis watched
    float lo, hi;  // expected range of that coordinate relative to the start, within one step
    bool reachesBoth;
};

struct MotionEffectsTest : FrameworkFixture {};

TEST_F(MotionEffectsTest, PingPongStaysBetweenItsBoundsAndTurnsAtThem) {
    // In the last case a turn of 90 degrees about z makes local y point along world -x, so the
    // movement is watched on axis 0 and the bounds are given on x.
    const PingPongCase cases[] = {
        {"up and down", {0, -1, 0}, {0, 1, 0}, 2, 0, 1, -1, 1, true},
        {"uneven bounds", {0, -0.5f, 0}, {0, 0.25f, 0}, 1, 0, 1, -0.5f, 0.25f, true},
        {"bounds on x, turned so local y runs along x", {-1, 0, 0}, {1, 0, 0}, 3, 90, 0, -1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = SceneObject::Create(c.name);
        o.transform().SetPosition({2, 3, 0});
        o.transform().SetEulerAngles({0, 0, c.turnZ});
        auto& p = o.AddComponent<PositionPingPongChanger>();
        p.minPosOffset = c.minOffset;
        p.maxPosOffset = c.maxOffset;
        p.moveSpeed = c.speed;
        p.StartEffect();
        const float start = o.transform().position()[c.axis];
        // The effect moves in whole steps, so it may pass a bound or turn short of it by up to one
        // step. One percent is added for rounding: at speed 2 a step is 0.0333 and the margin
        // 0.0337.
        const float step = c.speed * static_cast<float>(kDt) * 1.01f;
        float lo = 0, hi = 0;
        // 300 frames are 5 seconds. The longest round trip is the first case's, 4 units at speed 2
        // or 2 seconds, so each case reaches both bounds more than once.
        for (int i = 0; i < 300; ++i) {
            e.RunFrames(1, kDt);
            const float v = o.transform().position()[c.axis] - start;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, c.lo - step);
        EXPECT_LE(hi, c.hi + step);
        if (c.reachesBoth) {
            EXPECT_LE(lo, c.lo + step);
            EXPECT_GE(hi, c.hi - step);
        }
        engine::Destroy(o);
        // Lets the destruction take effect before the next case creates its object.
        e.RunFrames(1, kDt);
    }
}

// A long frame carries the mover past a bound; the short frames after it must take it straight
// back, each by its own time (not a smoothed one), instead of turning on every frame there.
TEST_F(MotionEffectsTest, PingPongPastABoundAfterALongFrameHeadsBackOnTheShortFrames) {
    struct Case {
        const char* name;
        float turnZ;
        int axis;
        float from;  // relative to the start, just inside the bound it heads for
        int direction;
        double longFrame, shortFrame;
    };
    const Case cases[] = {
        {"top bound", 0, 1, 0.99f, 1, 0.05, 1.0 / 144},
        {"bottom bound", 0, 1, -0.99f, -1, 0.05, 1.0 / 144},
        {"turned onto x, far bound", 90, 0, -0.99f, 1, 0.05, 1.0 / 120},
        {"long frame capped by the engine", 0, 1, 0.99f, 1, 0.5, 1.0 / 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = SceneObject::Create(c.name);
        o.transform().SetEulerAngles({0, 0, c.turnZ});
        auto& p = o.AddComponent<PositionPingPongChanger>();
        p.minPosOffset = p.maxPosOffset = glm::vec3(0);
        p.minPosOffset[c.axis] = -1;
        p.maxPosOffset[c.axis] = 1;
        p.moveSpeed = 1;
        p.StartEffect();
        glm::vec3 at(0);
        at[c.axis] = c.from;
        o.transform().SetPosition(at);
        p.direction = c.direction;
        e.RunFrames(1, c.longFrame);
        const float past = o.transform().position()[c.axis];
        ASSERT_GT(std::abs(past), 1.02f);               // the long frame took it well past the bound
        const float back = -std::copysign(1.0f, past);  // the way back inside
        float prev = past;
        for (int i = 0; i < 20; ++i) {
            e.RunFrames(1, c.shortFrame);
            const float v = o.transform().position()[c.axis];
            EXPECT_NEAR((v - prev) * back, static_cast<float>(c.shortFrame), 1e-4f) << "short frame " << i;
            prev = v;
        }
        EXPECT_LT(std::abs(prev), 1.0f);
        engine::Destroy(o);
        e.RunFrames(1, kDt);
    }
}

// With both offsets left at their defaults there is no bound to turn at: 3 seconds at speed 2 give
// y = 6, and the direction is still 1.
TEST_F(MotionEffectsTest, PingPongWithoutOffsetsMovesAlongLocalYForever) {
    SceneObject& o = SceneObject::Create("Free");
    auto& p = o.AddComponent<PositionPingPongChanger>();
    p.moveSpeed = 2;
    p.StartEffect();
    e.RunFrames(180, kDt);
    EXPECT_NEAR(o.transform().position().y, 6.0f, 0.05f);
    EXPECT_EQ(p.direction, 1);
}

TEST_F(MotionEffectsTest, PingPongStopsWhereItIsResetsToItsStartAndRestartsFromANewPlaceOnEnable) {
    SceneObject& o = SceneObject::Create("Lift");
    // The object stays inactive until the fields are set, because enabling it with playOnEnable
    // starts the effect and takes the bounds from them.
    o.SetActive(false);
    auto& p = o.AddComponent<PositionPingPongChanger>();
    p.playOnEnable = true;
    p.minPosOffset = {0, -1, 0};
    p.maxPosOffset = {0, 1, 0};
    p.moveSpeed = 1;
    o.SetActive(true);
    EXPECT_TRUE(p.isOn());
    e.RunFrames(30, kDt);
    p.StopEffect();
    const glm::vec3 stopped = o.transform().position();
    e.RunFrames(10, kDt);
    EXPECT_EQ(o.transform().position(), stopped);
    // Half a second at speed 1 has moved the object about 0.5 up; Reset puts it back at the
    // origin, where the effect started.
    p.Reset();
    EXPECT_EQ(o.transform().position(), glm::vec3(0));

    // Disabling suspends; enabling again with playOnEnable takes new bounds around the new place.
    o.transform().SetPosition({0, 10, 0});
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(p.starPos, glm::vec3(0, 10, 0));
    // The bounds are the new start plus the offsets: 10 - 1 = 9 and 10 + 1 = 11. Bounds kept from
    // the first start would still be -1 and 1.
    EXPECT_EQ(p.minPos, glm::vec3(0, 9, 0));
    EXPECT_EQ(p.maxPos, glm::vec3(0, 11, 0));
}

// The point's world position serves as the direction of the axis, not as a centre to circle. With
// the point at (0, 0, 5) the wheel turns about z and stays at (1, 2, 0).
TEST_F(MotionEffectsTest, RotateAroundTurnsAboutTheWorldPositionOfItsPointAndResets) {
    SceneObject& axis = SceneObject::Create("Axis");
    axis.transform().SetPosition({0, 0, 5});  // a direction along z: turns in the screen plane
    SceneObject& o = SceneObject::Create("Wheel");
    o.transform().SetPosition({1, 2, 0});
    auto& r = o.AddComponent<RotateAround>();
    r.aroundPoint = engine::Ref<engine::Transform>(&axis.transform());
    r.rotateSpeeed = 45;
    r.StartEffect();
    e.RunFrames(120, kDt);  // 2 s at 45 degrees a second
    const glm::vec3 right = o.transform().right();
    EXPECT_NEAR(std::abs(right.x), std::sqrt(0.0f), 0.02f);  // 90 degrees: right now points along ±y
    EXPECT_NEAR(std::abs(right.y), 1.0f, 0.02f);
    EXPECT_EQ(o.transform().position(), glm::vec3(1, 2, 0));  // about its own pivot
    r.Reset();
    EXPECT_NEAR(o.transform().right().x, 1.0f, 1e-5f);

    // Moves the transform that aroundPoint refers to, not the wheel itself.
    r.SetAroundPointPosition({0, 7, 0});
    EXPECT_EQ(axis.transform().position(), glm::vec3(0, 7, 0));
    r.aroundPoint = nullptr;
    r.SetAroundPointPosition({1, 1, 1});  // nothing to move
}

// A root with the update manager bound, as the game's composition root binds it.
class TickRoot final : public engine::di::ContainerRoot {
  protected:
    void SetupContainers() override {
        auto& c = AddContainer();
        c.AddExtension<engine::di::SceneBindingExtension>();
        c.Bind<UpdateManager>().FromNewComponentOnNewGameObject();
    }
};

TEST_F(MotionEffectsTest, SmoothRotationTurnsOneDegreeASecondAboutItsLocalAxisEvenWhileInactive) {
    auto& root = SceneObject::Create("Context").AddComponent<TickRoot>();
    // Resolving the manager here gives the instance that the component must also receive by
    // injection in its first frame.
    auto* um = root.Resolve<UpdateManager>();
    SceneObject& o = SceneObject::Create("Beam");
    o.transform().SetEulerAngles({0, 0, 30});  // the local y axis is not world y
    auto& s = o.AddComponent<SmoothRotation>();
    // If the length counted, ten times the speed would give 900 degrees in 90 seconds, which ends
    // at a half turn and not at the quarter turn expected below.
    s.rotationVector = {0, 10, 0};  // only the direction counts
    const glm::vec3 up0 = o.transform().up(), fwd0 = o.transform().forward();
    e.RunFrames(1, kDt);
    EXPECT_EQ(s.updateManager, um);
    // The frame above counts too: 1 + 2699 active frames and 2700 inactive ones make 90 seconds,
    // hence 90 degrees. Had the inactive half been skipped, the angle would be 45.
    e.RunFrames(45 * 60 - 1, kDt);
    o.SetActive(false);  // the tick loop does not look at the object
    e.RunFrames(45 * 60, kDt);
    // Turning about the local y axis leaves up unchanged and swings forward. Turning about world y
    // would tilt up as well, since the object leans by 30 degrees.
    EXPECT_NEAR(glm::dot(o.transform().up(), up0), 1.0f, 1e-4f);
    // The clamp keeps rounding from pushing the dot product outside acos's range, which would give
    // NaN.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(o.transform().forward(), fwd0), -1.0f, 1.0f))), 90.0f, 0.1f);

    // Destroying the object must take exactly its own tick off the manager's list, or the manager
    // would go on calling a component that is gone.
    const size_t ticks = um->ticks.size();
    engine::Destroy(o);
    e.RunFrames(1, kDt);
    EXPECT_EQ(um->ticks.size(), ticks - 1);
}

}  // namespace
