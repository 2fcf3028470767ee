/*
 * Checks the camera's arithmetic between world, screen, viewport and clip space, and how the main
 * camera is picked. The tables feed known poses and points through the conversions and compare
 * them with values worked out from the view angle or orthographic size and the aspect. World units
 * have +z ahead of an unturned camera, screen points count pixels from the bottom left, and the z
 * of a screen point is the distance along the view. An Engine has to exist before a camera is
 * made, since the screen size comes from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Needs a live Engine, and the returned reference is good only while that Engine keeps the object.
// The size is half the height an orthographic view shows, so the default 5 covers 10 units from
// bottom to top.
Camera& MakeCamera(glm::vec3 pos, glm::vec3 euler, bool ortho, float size = 5) {
    SceneObject& o = SceneObject::Create("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(pos);
    o.transform().SetEulerAngles(euler);
    Camera& c = o.AddComponent<Camera>();
    c.orthographic = ortho;
    c.orthographicSize = size;
    return c;
}

// At distance d the view reaches d * kTan up and d * kTan * kAspect to the side. With kTan about
// 0.577 and kAspect 0.5625, that is 5.77 up and 3.25 sideways at distance 10.
const float kTan = std::tan(glm::radians(30.0f));  // half of the default 60 degrees
const float kAspect = 1080.0f / 1920.0f;           // the default upright phone screen
}  // namespace

TEST(Camera, ScreenPointsBecomeRaysFromTheNearPlane) {
    struct Case {
        const char* what;
        glm::vec3 pos, euler;
        bool ortho;
        glm::vec2 screen;
        // The origin lies on the near plane, 0.3 ahead of the camera, and not at the camera
        // itself. In the orthographic quarter case, (270, 480) is halfway from the screen's centre
        // to its left and bottom edges, so the ray starts at x = -0.5 * 5 * 0.5625 = -1.406 and y
        // = -2.5 and still points straight ahead.
        glm::vec3 origin, direction;
    } cases[] = {
        {"centre", {0, 0, 0}, {0, 0, 0}, false, {540, 960}, {0, 0, 0.3f}, {0, 0, 1}},
        {"bottom left",
         {0, 0, 0},
         {0, 0, 0},
         false,
         {0, 0},
         glm::vec3(-kTan * kAspect, -kTan, 1) * 0.3f,
         glm::normalize(glm::vec3(-kTan * kAspect, -kTan, 1))},
        {"top right",
         {0, 0, 0},
         {0, 0, 0},
         false,
         {1080, 1920},
         glm::vec3(kTan * kAspect, kTan, 1) * 0.3f,
         glm::normalize(glm::vec3(kTan * kAspect, kTan, 1))},
        {"turned to +x: right is -z",
         {0, 1, -10},
         {0, 90, 0},
         false,
         {1080, 960},
         glm::vec3(0.3f, 1, -10 - 0.3f * kTan * kAspect),
         glm::normalize(glm::vec3(1, 0, -kTan * kAspect))},
        {"orthographic centre", {2, 3, -10}, {0, 0, 0}, true, {540, 960}, {2, 3, -9.7f}, {0, 0, 1}},
        {"orthographic quarter", {0, 0, 0}, {0, 0, 0}, true, {270, 480}, {-0.5f * 5 * kAspect, -2.5f, 0.3f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Engine for each case keeps the cameras of earlier cases out and brings back the
        // default screen size.
        Engine e;
        const Ray r = MakeCamera(c.pos, c.euler, c.ortho).ScreenPointToRay(glm::vec3(c.screen, 0));
        ExpectNear(r.origin, c.origin);
        ExpectNear(r.direction, c.direction);
    }
}

TEST(Camera, WorldToScreenAndBackAgree) {
    struct Case {
        const char* what;
        glm::vec3 pos, euler;
        bool ortho;
        // Screen z is depth, not world z: the camera at z = -10 sees the world point at z = 0 with
        // depth 10. For "up and right", y = 2 at depth 10 is 2 / 5.77 = 0.346 of the way from
        // centre to top, so the pixel row is (0.346 + 1) / 2 * 1920, about 1293.
        glm::vec3 world, screen;
    } cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 10}, {540, 960, 10}},
        {"up and right",
         {0, 0, 0},
         {0, 0, 0},
         false,
         {1, 2, 10},
         {(1 / (10 * kTan * kAspect) + 1) / 2 * 1080, (2 / (10 * kTan) + 1) / 2 * 1920, 10}},
        {"main scene camera", {0, 1, -10}, {0, 0, 0}, false, {0, 1, 0}, {540, 960, 10}},
        {"orthographic corner", {0, 0, 0}, {0, 0, 0}, true, {-5 * kAspect, -5, 7}, {0, 0, 7}},
        {"orthographic far corner", {0, 0, -10}, {0, 0, 0}, true, {5 * kAspect, 5, 0}, {1080, 1920, 10}},
        {"turned", {0, 0, 0}, {0, 90, 0}, false, {10, 0, 0}, {540, 960, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        Camera& cam = MakeCamera(c.pos, c.euler, c.ortho);
        // Pixel values run up to 1920, so floats need a wider tolerance here than the world units
        // on the way back.
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 0.05f);
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, 1e-3f);
        const glm::vec3 vp = cam.WorldToViewportPoint(c.world);
        // Viewport points are screen points divided by the screen size, with the depth left as it
        // is.
        ExpectNear(vp, {c.screen.x / 1080, c.screen.y / 1920, c.screen.z}, 1e-4f);
        ExpectNear(cam.ViewportToWorldPoint(vp), c.world, 1e-3f);
    }
}

TEST(Camera, AspectAndOrthographicSizeFollowTheScreen) {
    Engine::Options o;
    o.screenWidth = 800;
    o.screenHeight = 400;
    Engine e(o);
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, true, 3);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    // The top right corner lies at half the height, 3, and at 3 * aspect = 6 to the side.
    ExpectNear(cam.ScreenToWorldPoint({800, 400, 1}), {6, 3, 1});
    // The camera made before the resize has to notice it, so an aspect kept from creation would
    // fail here.
    e.SetScreenSize(400, 400);
    EXPECT_FLOAT_EQ(cam.aspect(), 1);
    ExpectNear(cam.ScreenToWorldPoint({400, 400, 1}), {3, 3, 1});
}

// A camera drawing into part of the screen: its aspect is its rectangle's, screen points are
// taken relative to that rectangle, and a rectangle reaching past the screen is cut off.
TEST(Camera, TheViewportRectangleSetsAspectAndScreenPoints) {
    struct Case {
        const char* what;
        // Given as x, y, width and height in fractions of the screen; pixels holds the same four
        // in whole pixels. "Past the right edge" starts at 600 and asks for 400 pixels, but only
        // 200 remain, so the aspect is 200 / 400. "Nothing left of it" starts beyond the screen,
        // is held at 800 and keeps a width of 1, which keeps the aspect above zero.
        glm::vec4 rect;
        glm::ivec4 pixels;
        float aspect;
    } cases[] = {
        {"whole screen", {0, 0, 1, 1}, {0, 0, 800, 400}, 2},
        {"left half", {0, 0, 0.5f, 1}, {0, 0, 400, 400}, 1},
        {"right half", {0.5f, 0, 0.5f, 1}, {400, 0, 400, 400}, 1},
        {"top quarter strip", {0, 0.75f, 1, 0.25f}, {0, 300, 800, 100}, 8},
        {"past the right edge", {0.75f, 0, 0.5f, 1}, {600, 0, 200, 400}, 0.5f},
        {"nothing left of it", {1.5f, 0, 0.5f, 1}, {800, 0, 1, 400}, 1.0f / 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Options o;
        o.screenWidth = 800;
        o.screenHeight = 400;
        Engine e(o);
        Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, true, 3);
        cam.rect = c.rect;
        EXPECT_EQ(cam.pixelRect(), c.pixels);
        EXPECT_FLOAT_EQ(cam.aspect(), c.aspect);
        EXPECT_EQ(cam.pixelWidth(), c.pixels.z);
        // The rectangle's centre looks along the view; its corners reach the view's edges.
        const glm::vec3 centre(c.pixels.x + c.pixels.z / 2.0f, c.pixels.y + c.pixels.w / 2.0f, 1);
        ExpectNear(cam.ScreenToWorldPoint(centre), {0, 0, 1});
        const glm::vec3 corner(c.pixels.x + c.pixels.z, c.pixels.y + c.pixels.w, 1);
        // The tolerance grows with the aspect because x does: the strip with aspect 8 reaches x =
        // 24.
        ExpectNear(cam.ScreenToWorldPoint(corner), {3 * c.aspect, 3, 1}, 1e-3f * std::max(1.0f, c.aspect));
        ExpectNear(cam.WorldToScreenPoint({0, 0, 1}), centre, 1e-3f);
        const Ray r = cam.ScreenPointToRay(centre);
        ExpectNear(r.origin, {0, 0, 0.3f});
    }
    // A perspective camera's view widens with its rectangle.
    Engine e;
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    cam.rect = {0, 0, 1, 0.5f};
    EXPECT_FLOAT_EQ(cam.aspect(), 1080.0f / 960.0f);
    // The point goes into the projection without a view matrix, so it is in camera space, with +z
    // ahead. It sits on the right edge at depth 10, which must come out as x = 1 after the
    // division by w.
    const glm::vec4 edge = cam.projectionMatrix() * glm::vec4(10 * kTan * 1080.0f / 960.0f, 0, 10, 1);
    EXPECT_NEAR(edge.x / edge.w, 1, 1e-4f);
}

TEST(Camera, MatricesMapTheViewIntoOpenGlClipSpace) {
    Engine e;
    // Turned by 90 degrees the camera looks along +x, and its right is -z. The near plane's centre
    // is therefore at x = 1 + 0.5 and the far plane's at x = 1 + 50.
    Camera& cam = MakeCamera({1, 2, 3}, {0, 90, 0}, false);
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 50;
    const glm::mat4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
    auto ndc = [&](glm::vec3 w) {
        const glm::vec4 c = vp * glm::vec4(w, 1);
        return glm::vec3(c) / c.w;
    };
    ExpectNear(ndc({1.5f, 2, 3}), {0, 0, -1});  // the near plane's centre
    ExpectNear(ndc({51, 2, 3}), {0, 0, 1});     // the far plane's centre
    const glm::vec3 right = ndc(glm::vec3(11, 2, 3) + glm::vec3(0, 0, -10 * kTan * kAspect));
    EXPECT_NEAR(right.x, 1, 1e-4f);  // the right edge of the view
    // The same camera changes its kind of projection, so the matrix has to follow the fields as
    // they are now. The top edge is the size, 5, above the camera's height of 2.
    cam.orthographic = true;
    const glm::mat4 op = cam.projectionMatrix() * cam.worldToCameraMatrix();
    const glm::vec4 top = op * glm::vec4(11, 2 + 5, 3, 1);
    EXPECT_NEAR(top.y / top.w, 1, 1e-4f);
}

TEST(Camera, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    Engine e;
    SceneObject& other = SceneObject::Create("Other");
    // Registered first but without the tag, so it must not be taken for the main camera.
    other.AddComponent<Camera>();
    Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
    EXPECT_EQ(Camera::main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main.SetEnabled(true);
    other.SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), other.GetComponent<Camera>());  // first registered wins
    // An inactive object's camera leaves both the choice of main camera and the list of cameras.
    other.SetActive(false);
    EXPECT_EQ(Camera::main(), &main);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}
