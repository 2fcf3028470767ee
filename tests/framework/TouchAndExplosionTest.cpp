// The framework's touch detectors and 2D explosion, on small scenes built in code.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Components/Explosion.h"
#include "framework/Components/TouchDetector2D.h"
#include "framework/Components/TouchDetector3D.h"
#include "framework/Interfaces/IRayCastListiner.h"
#include "framework/Utility/Extensions.h"
#include "tests/framework/FrameworkFixture.h"

using engine::SceneObject;
using Framework::Components::Explosion;
using Framework::Components::TouchDetector2D;
using Framework::Components::TouchDetector3D;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr float kCentreX = 540, kCentreY = 960;  // the middle of the default 1080 x 1920 screen

// Notes its object's name in a shared list when a detector calls it.
class Listener final : public engine::Behaviour, public Framework::Interfaces::IRayCastListiner {
  public:
    // Points at the fixture's list and is used unchecked, so it has to be set before a detector
    // can reach this listener.
    std::vector<std::string>* calls = nullptr;
    void RayCastClick() override { calls->push_back(gameObject().name()); }
};

// Builds scenes whose colliders lie on the line through the middle of the screen. The listeners
// append to one shared list, so a test reads both the number and the order of the calls from it.
struct TouchDetectorTest : FrameworkFixture {
    std::vector<std::string> calls;

    engine::Camera& MainCamera(bool orthographic) {
        SceneObject& o = SceneObject::Create("Camera");
        o.SetTag("MainCamera");
        // On the z axis at -10, so the ray through the screen's middle runs along x 0, y 0 and
        // meets smaller z values first.
        o.transform().SetPosition({0, 0, -10});
        auto& cam = o.AddComponent<engine::Camera>();
        cam.orthographic = orthographic;
        return cam;
    }
    SceneObject& Block3D(const std::string& name, float z) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition({0, 0, z});
        o.AddComponent<engine::BoxCollider>();
        o.AddComponent<Listener>().calls = &calls;
        return o;
    }
    // No position is set, so blocks made here overlap at the origin and a tap in the middle finds
    // them all.
    SceneObject& Block2D(const std::string& name) {
        SceneObject& o = SceneObject::Create(name);
        o.AddComponent<engine::BoxCollider2D>();
        o.AddComponent<Listener>().calls = &calls;
        return o;
    }
    // A screen-space panel over the middle of the screen.
    SceneObject& Panel() {
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        SceneObject& panel = SceneObject::Create("Panel");
        panel.transform().SetParent(&canvas.transform(), false);
        // Large enough that a pointer moved by one pixel from the middle is still over the panel.
        panel.AddComponent<engine::RectTransform>().sizeDelta = {400, 400};
        panel.AddComponent<engine::Image>();
        return panel;
    }
};

TEST_F(TouchDetectorTest, ThreeDHeldStillDispatchesOnceAndAgainAfterEveryMove) {
    MainCamera(false);
    Block3D("Block", 0);
    SceneObject::Create("Detector").AddComponent<TouchDetector3D>();
    e.RunFrames(1, kDt);

    engine::InputFeed::PointerDown(kCentreX, kCentreY);
    // Ten frames with the pointer down and still give one call, not ten.
    e.RunFrames(10, kDt);
    EXPECT_EQ(calls, std::vector<std::string>{"Block"});

    // One pixel is enough to count as a move.
    engine::InputFeed::PointerMove(kCentreX + 1, kCentreY);
    e.RunFrames(1, kDt);
    EXPECT_EQ(calls.size(), 2u);
    engine::InputFeed::PointerMove(kCentreX + 1, kCentreY + 1);
    // Five frames pass but the count rises by one, so a move is used up by the frame that sees it.
    e.RunFrames(5, kDt);
    EXPECT_EQ(calls.size(), 3u);

    engine::InputFeed::PointerUp(kCentreX + 1, kCentreY + 1);
    engine::InputFeed::PointerMove(kCentreX + 50, kCentreY);
    e.RunFrames(5, kDt);
    EXPECT_EQ(calls.size(), 3u);  // not held: nothing
}

TEST_F(TouchDetectorTest, ThreeDCallsEveryListenerOnTheRayNearestFirst) {
    MainCamera(false);
    // Far is created before Near, so the expected order can only come from distance and not from
    // creation.
    Block3D("Far", 4);
    Block3D("Near", 0);
    SceneObject& plain = SceneObject::Create("NoListener");  // hit, but nothing to call
    // It stands between the other two, so the test also shows that a hit without a listener
    // doesn't stop the walk to the blocks behind it.
    plain.transform().SetPosition({0, 0, 2});
    plain.AddComponent<engine::BoxCollider>();
    SceneObject::Create("Detector").AddComponent<TouchDetector3D>();
    e.RunFrames(1, kDt);

    engine::InputFeed::PointerDown(kCentreX, kCentreY);
    e.RunFrames(1, kDt);
    EXPECT_EQ(calls, (std::vector<std::string>{"Near", "Far"}));
}

TEST_F(TouchDetectorTest, ThreeDIgnoresPointersOverUiAndLayersOutsideItsMask) {
    MainCamera(false);
    SceneObject& masked = Block3D("Masked", 0);
    masked.SetLayer(engine::Layers::Water);
    auto& detector = SceneObject::Create("Detector").AddComponent<TouchDetector3D>();
    // Sets all bits except the one for the Water layer, so the ray passes through the masked block
    // and reaches the one behind.
    detector.collisionLayerMask = ~(1 << engine::Layers::Water);
    Block3D("Behind", 3);
    SceneObject& panel = Panel();
    engine::EventSystem::current();
    e.RunFrames(1, kDt);

    engine::InputFeed::PointerDown(kCentreX, kCentreY);
    e.RunFrames(3, kDt);
    EXPECT_TRUE(calls.empty());  // over the panel

    panel.SetActive(false);
    // The pointer is still down from before, and a held pointer dispatches again only after a
    // move, hence the one pixel.
    engine::InputFeed::PointerMove(kCentreX + 1, kCentreY);
    e.RunFrames(1, kDt);
    EXPECT_EQ(calls, std::vector<std::string>{"Behind"});  // the masked block is not hit
}

// One row of the 2D test: ignoreUI is set on the detector, and dispatched says whether the tap
// over the panel should still reach a block.
struct UiCase {
    const char* name;
    bool ignoreUI;
    bool dispatched;
};

TEST_F(TouchDetectorTest, TwoDDispatchesToTheLastColliderAtThePointAndLogs) {
    const UiCase cases[] = {
        {"ignoreUI false: taps over UI still count", false, true},
        {"ignoreUI true: taps over UI are dropped", true, false},
    };
    MainCamera(true);
    Block2D("A");
    Block2D("B");
    Panel();
    engine::EventSystem::current();
    auto& detector = SceneObject::Create("Detector").AddComponent<TouchDetector2D>();
    e.RunFrames(2, kDt);
    // The physics query is asked for the order instead of presuming that A or B comes last; the
    // detector has to pick the last entry of the same list.
    std::vector<engine::Collider2D*> at = engine::Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(at.size(), 2u);
    const std::string last = at.back()->gameObject().name();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        engine::Log::ClearCaptured();
        detector.ignoreUI = c.ignoreUI;
        // Any point away from the tapped one will do. Without this, the second row could stay
        // silent merely because the pointer is where the first row left it, and would prove
        // nothing about the UI.
        detector.lastMousePos = {7, 7};
        engine::InputFeed::PointerDown(kCentreX, kCentreY);
        e.RunFrames(3, kDt);
        if (c.dispatched) {
            EXPECT_EQ(calls, std::vector<std::string>{last});  // one listener only, held still: once
            EXPECT_EQ(engine::Log::Count("dsds"), 1);
            // The position is kept in world units: the middle pixel (540, 960) becomes (0, 0).
            EXPECT_NEAR(detector.lastMousePos.x, 0, 1e-4);
            EXPECT_NEAR(detector.lastMousePos.y, 0, 1e-4);
        } else {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(engine::Log::Count("dsds"), 0);
        }
        // Releases the pointer and lets a frame see it, so the next row begins with a fresh press.
        engine::InputFeed::PointerUp(kCentreX, kCentreY);
        e.RunFrames(1, kDt);
    }
}

TEST_F(TouchDetectorTest, TwoDWithoutAMainCameraStaysQuiet) {
    // The block lies under the tap and the pointer is held, so the missing camera is the only
    // reason for silence.
    Block2D("A");
    SceneObject::Create("Detector").AddComponent<TouchDetector2D>();
    engine::InputFeed::PointerDown(kCentreX, kCentreY);
    e.RunFrames(3, kDt);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine::Log::Count("dsds"), 0);
}

struct Explosion2DTest : FrameworkFixture {
    // Without gravity, the velocities measured below come from the explosion alone.
    Explosion2DTest() { engine::Physics2D::SetGravity({0, 0}); }

    engine::Rigidbody2D& Body(const std::string& name, glm::vec3 pos) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition(pos);
        // Kept small so that a body's distance from the centre is close to the distance of its
        // edge.
        o.AddComponent<engine::CircleCollider2D>().radius = 0.1f;
        return o.AddComponent<engine::Rigidbody2D>();
    }
};

struct ForceCase {
    const char* name;
    glm::vec3 position;
    glm::vec2 velocity;  // after one step of 0.02 s, force 10, mass 1, radius 2
};

// The force falls off in a straight line with distance. At 1 unit of a radius of 2 it is 10 × (1 -
// 1/2) = 5, which over 0.02 s on mass 1 gives a velocity of 0.1. At 3 units the same formula would
// be negative and pull the body inwards, so the expected zero shows that it is cut off.
TEST_F(Explosion2DTest, AddExplosionForce2DFallsToNothingAtTheRadius) {
    const ForceCase cases[] = {
        {"3 units away: beyond the radius", {3, 0, 0}, {0, 0}},
        {"1 unit away: half the force, away from the centre", {1, 0, 0}, {0.5f * 10 * 0.02f, 0}},
        {"1 unit below", {0, -1, 0}, {0, -0.5f * 10 * 0.02f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Rigidbody2D& body = Body(c.name, c.position);
        e.RunFrames(1, 0.02);
        Framework::Utility::Extensions::AddExplosionForce2D(body, 10, glm::vec3(0, 0, 0), 2);
        // The added force becomes velocity only in the next physics step.
        e.RunFrames(1, 0.02);
        EXPECT_NEAR(body.velocity().x, c.velocity.x, 1e-4);
        EXPECT_NEAR(body.velocity().y, c.velocity.y, 1e-4);
        // The body is removed, with a frame to carry it out, so that it can't touch the body of
        // the next row.
        engine::Destroy(body.gameObject());
        e.RunFrames(1, 0.02);
    }
}

TEST_F(Explosion2DTest, GrowsPerPhysicsStepPushesWhatEntersAndIsDestroyedAtFullSize) {
    SceneObject& bomb = SceneObject::Create("Bomb");
    auto& ex = bomb.AddComponent<Explosion>();
    ASSERT_NE(ex.expRadius, nullptr);  // the required circle, found on creation
    // As a trigger the circle reports what enters it but doesn't shove bodies aside by itself, so
    // the speeds below are due to the explosion force.
    ex.expRadius->isTrigger = true;
    ex.explosion_force = 50;
    // Growth is per physics step and not per second, so reaching 2 takes four steps of 0.02 s.
    ex.explosion_rate = 0.5f;
    ex.explosion_max_sixe = 2;
    ex.currentRadius = 0;
    // With its own radius of 0.1 the body begins at 1.1 from the centre, so the circle first
    // reaches it when it grows from 1.0 to 1.5.
    engine::Rigidbody2D& near = Body("Near", {1.2f, 0, 0});
    // Its circle covers the bomb's centre, so it overlaps the blast circle whatever the radius is.
    engine::Rigidbody2D& touching = Body("Touching", {0, 0.05f, 0});  // inside before the boom
    e.RunFrames(3, 0.02);
    EXPECT_NEAR(touching.velocity().y, 0, 1e-6);  // entries before Boom are ignored

    ex.Boom();
    const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f};
    for (float r : expected) {
        e.RunFrames(1, 0.02);
        EXPECT_FLOAT_EQ(ex.currentRadius, r);
        EXPECT_FLOAT_EQ(ex.expRadius->radius, r);
    }
    EXPECT_GT(near.velocity().x, 0);  // pushed away from the centre
    EXPECT_NEAR(near.velocity().y, 0, 1e-4);
    EXPECT_NEAR(touching.velocity().y, 0, 1e-6);  // was inside all along: never entered

    // Taken while the bomb is alive. The handle turns false once the object is destroyed, whereas
    // the references bomb and ex must not be used after the next frame.
    engine::Ref<SceneObject> handle(&bomb);
    e.RunFrames(1, 0.02);
    EXPECT_FALSE(handle);
}

}  // namespace
