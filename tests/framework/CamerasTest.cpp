#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "framework/Components/Camera2DFollowTDS.h"
#include "framework/Components/Camera3DFollow.h"
#include "tests/framework/FrameworkFixture.h"

using engine::SceneObject;
using Framework::Components::Camera2DFollowTDS;
using Framework::Components::Camera3DFollow;

namespace {

constexpr double kDt = 1.0 / 60.0;

struct CamerasTest : FrameworkFixture {
    // A top-down camera at z -10 over a 2:1 screen; inactive until the test has set it up.
    Camera2DFollowTDS& Make2D(SceneObject*& cameraObject) {
        e.SetScreenSize(2000, 1000);
        cameraObject = &SceneObject::Create("Cam2D");
        cameraObject->SetActive(false);
        cameraObject->transform().SetPosition({0, 0, -10});
        auto& cam = cameraObject->AddComponent<engine::Camera>();
        cam.orthographic = true;
        cam.orthographicSize = 5;
        return cameraObject->AddComponent<Camera2DFollowTDS>();
    }
    // A sprite one unit square, scaled to cover x −10 … 10 and y −5 … 5.
    engine::SpriteRenderer& Map(glm::vec3 scale = {20, 10, 1}) {
        SceneObject& m = SceneObject::Create("Map");
        m.transform().SetLocalScale(scale);
        auto& sr = m.AddComponent<engine::SpriteRenderer>();
        sr.sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(), {0, 0, 16, 16}, {0.5f, 0.5f}, 16);
        return sr;
    }
};

TEST_F(CamerasTest, Camera3DFollowKeepsTheOffsetTakenWhenTheTargetWasSet) {
    SceneObject& target = SceneObject::Create("Ball");
    target.transform().SetPosition({1, 1, 0});
    SceneObject& co = SceneObject::Create("Cam3D");
    co.transform().SetPosition({1, 3, -10});
    auto& follow = co.AddComponent<Camera3DFollow>();
    EXPECT_NE(co.GetComponent<engine::Camera>(), nullptr);  // required sibling
    follow.Smooth = 1;
    e.RunFrames(3, kDt);  // no target: holds still
    EXPECT_EQ(co.transform().position(), glm::vec3(1, 3, -10));
    follow.SetTarget(target.transform());
    EXPECT_EQ(follow.offset, glm::vec3(0, 2, -10));
    for (glm::vec3 p : {glm::vec3(4, 1, 0), glm::vec3(-3, 2, 5), glm::vec3(0, -7, 1)}) {
        target.transform().SetPosition(p);
        e.RunFrames(1, kDt);
        EXPECT_EQ(co.transform().position(), p + follow.offset);
    }

    // Half the angle and half the length per frame: along one ray it is linear.
    follow.Smooth = 0.5f;
    target.transform().SetPosition({0, 0, 0});
    co.transform().SetPosition({0, 4, -20});  // goal (0, 2, −10) is on the same ray from the origin
    e.RunFrames(1, kDt);
    EXPECT_NEAR(co.transform().position().y, 3, 1e-4f);
    EXPECT_NEAR(co.transform().position().z, -15, 1e-4f);

    // A destroyed target stops the camera.
    engine::Destroy(target);
    e.RunFrames(1, kDt);
    const glm::vec3 held = co.transform().position();
    e.RunFrames(5, kDt);
    EXPECT_EQ(co.transform().position(), held);
}

TEST_F(CamerasTest, SlerpTurnsTheDirectionAndScalesTheLength) {
    const glm::vec3 r = Framework::Components::Slerp({2, 0, 0}, {0, 4, 0}, 0.5f);
    EXPECT_NEAR(glm::length(r), 3, 1e-5f);
    EXPECT_NEAR(r.x, r.y, 1e-5f);  // 45 degrees
}

TEST_F(CamerasTest, Camera2DCoversAFixedShareOfTheWayEachFrameAndJumpsWhenTheShareReachesOne) {
    SceneObject* co = nullptr;
    auto& cam = Make2D(co);
    co->SetActive(true);
    SceneObject& t = SceneObject::Create("Hero");
    cam.SetTarget(&t.transform());
    EXPECT_EQ(co->transform().position(), glm::vec3(0, 0, -10));  // moved onto the target at once
    t.transform().SetPosition({12, 0, 0});
    e.RunFrames(1, kDt);
    EXPECT_NEAR(co->transform().position().x, 12 * 2.5 / 60, 1e-4);  // about 4.2 %
    EXPECT_EQ(co->transform().position().z, -10);

    cam.smooth = 60;  // smooth × frame time = 1
    e.RunFrames(1, kDt);
    EXPECT_NEAR(co->transform().position().x, 12, 1e-4);
    cam.smooth = 600;  // clamped to 1: no overshoot
    t.transform().SetPosition({2, 3, 0});
    e.RunFrames(1, kDt);
    EXPECT_NEAR(co->transform().position().x, 2, 1e-4);
    EXPECT_NEAR(co->transform().position().y, 3, 1e-4);

    engine::Destroy(t);
    e.RunFrames(2, kDt);
    EXPECT_NEAR(co->transform().position().x, 2, 1e-4);
}

TEST_F(CamerasTest, Camera2DBoundsKeepTheWholeViewOnTheMap) {
    SceneObject* co = nullptr;
    auto& cam = Make2D(co);
    cam.boundsMap = engine::Ref<engine::SpriteRenderer>(&Map());
    cam.smooth = 60;
    co->SetActive(true);
    // View half-size (10, 5) on a map of half-size (10, 5): the centre is pinned to the middle.
    EXPECT_NEAR(cam.min.x, 0, 1e-5f);
    EXPECT_NEAR(cam.min.y, 0, 1e-5f);
    EXPECT_NEAR(cam.max.x, 0, 1e-5f);
    EXPECT_NEAR(cam.max.y, 0, 1e-5f);
    SceneObject& t = SceneObject::Create("Hero");
    cam.SetTarget(&t.transform());
    t.transform().SetPosition({6, -4, 0});
    e.RunFrames(1, kDt);
    EXPECT_NEAR(co->transform().position().x, 0, 1e-5f);
    EXPECT_NEAR(co->transform().position().y, 0, 1e-5f);

    // Without bounds it follows freely, even with a map.
    cam.UseCameraBounds(false);
    e.RunFrames(1, kDt);
    EXPECT_NEAR(co->transform().position().x, 6, 1e-4f);
    EXPECT_NEAR(co->transform().position().y, -4, 1e-4f);
}

TEST_F(CamerasTest, Camera2DMoveInsideClampsAndTheUpperLimitWinsOnASmallMap) {
    SceneObject* co = nullptr;
    auto& cam = Make2D(co);
    cam.boundsMap = engine::Ref<engine::SpriteRenderer>(&Map({40, 10, 1}));
    co->SetActive(true);
    EXPECT_NEAR(cam.min.x, -10, 1e-5f);
    EXPECT_NEAR(cam.max.x, 10, 1e-5f);
    struct Case {
        glm::vec3 in, pMin, pMax, out;
    };
    const Case cases[] = {
        {{3, 1, -10}, {-10, 0, -10}, {10, 0, -10}, {3, 0, -10}},
        {{-30, 0, -10}, {-10, 0, -10}, {10, 0, -10}, {-10, 0, -10}},
        {{0, 0, -10}, {5, 0, -10}, {2, 0, -10}, {2, 0, -10}},  // pMin above pMax: pMax
    };
    for (const auto& c : cases) EXPECT_EQ(cam.MoveInside(c.in, c.pMin, c.pMax), c.out);
}

TEST_F(CamerasTest, Camera2DLeadsAlongTheTargetsRightAxisOrTowardsThePointer) {
    SceneObject* co = nullptr;
    auto& cam = Make2D(co);
    cam.smooth = 60;
    cam.offset = 2;
    co->SetActive(true);
    SceneObject& t = SceneObject::Create("Hero");
    cam.SetTarget(&t.transform());
    t.transform().SetEulerAngles({0, 0, 90});
    e.RunFrames(1, kDt);
    EXPECT_NEAR(glm::length(cam.direction), 1, 1e-5f);
    EXPECT_NEAR(std::abs(co->transform().position().y), 2, 1e-4f);  // the right axis now runs along y
    EXPECT_NEAR(co->transform().position().x, 0, 1e-4f);

    cam.face = Camera2DFollowTDS::Mode::Cursor;
    t.transform().SetPosition({0, 0, 0});
    co->transform().SetPosition({0, 0, -10});
    // The pointer exactly over the target: no lead.
    engine::InputFeed::PointerMove(1000, 500);
    e.RunFrames(2, kDt);
    EXPECT_EQ(cam.direction, glm::vec3(0));
    EXPECT_NEAR(co->transform().position().x, 0, 1e-4f);
    // The pointer at the right edge of the screen: lead along +x.
    engine::InputFeed::PointerMove(2000, 500);
    e.RunFrames(2, kDt);
    EXPECT_NEAR(cam.direction.x, 1, 1e-4f);
    EXPECT_NEAR(co->transform().position().x, 2, 1e-3f);
}

}  // namespace
