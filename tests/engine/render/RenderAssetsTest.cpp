/*
 * Checks the assets the renderer draws from and the components that hold them: sprites, textures,
 * materials, built-in and OBJ meshes, bounds, and the RenderWorld that collects active renderers,
 * lights and capture requests. Assets are loaded through Resources, which hands out one shared
 * object per asset, so many checks compare pointers and not contents. Tests that read fixture
 * files build their Engine with Fixtures(), the others with default options. Components are
 * attached to objects in that Engine and disappear from RenderWorld when their object is switched
 * off.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
Engine::Options Fixtures() { return {.assets = TS_TEST_FIXTURES "/render"}; }

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Every triangle's front (cross(b - a, c - a)) faces away from the given centre.
int InwardTriangles(const Mesh& m, const glm::vec3& centre) {
    int inward = 0;
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        // A triangle without area has a zero cross product, and <= counts it as inward too. The
        // result means something only when the centre sees the back of each face, as it does
        // inside a convex shape.
        if (glm::dot(n, (a + b + c) / 3.0f - centre) <= 0) ++inward;
    }
    return inward;
}
}  // namespace

TEST(RenderAssets, SpriteBoundsComeFromPixelSizePixelsPerUnitPivotAndTransform) {
    Engine e(Fixtures());
    // The bar is 64 pixels wide at 100 pixels per unit, which gives 0.64, and a scale of 2 makes
    // that 1.28. The corner sprite has its pivot at the lower left, so its centre is (1, 1) away
    // from the position: 5 + 1 = 6. Turning it by 90 degrees moves that offset to (-1, 1), and
    // flipping x mirrors it about the pivot to the same place, so both give 4.
    struct Case {
        const char* sprite;
        glm::vec3 pos, euler, scale;
        bool flipX;
        glm::vec3 centre, size;
    } cases[] = {
        {"Sprites/bar.png", {1, 2, 0}, {0, 0, 0}, {1, 1, 1}, false, {1, 2, 0}, {0.64f, 0.32f, 0}},
        {"Sprites/bar.png", {1, 2, 5}, {0, 0, 0}, {2, 1, 1}, false, {1, 2, 5}, {1.28f, 0.32f, 0}},
        {"Sprites/corner", {5, 0, 0}, {0, 0, 0}, {1, 1, 1}, false, {6, 1, 0}, {2, 2, 0}},
        {"Sprites/corner", {5, 0, 0}, {0, 0, 90}, {1, 1, 1}, false, {4, 1, 0}, {2, 2, 0}},
        {"Sprites/corner", {5, 0, 0}, {0, 0, 0}, {1, 1, 1}, true, {4, 1, 0}, {2, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        SceneObject& o = SceneObject::Create("S");
        o.transform().SetPosition(c.pos);
        o.transform().SetEulerAngles(c.euler);
        o.transform().SetLocalScale(c.scale);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = Resources::Load<Sprite>(c.sprite);
        r.flipX = c.flipX;
        const Bounds b = r.bounds();
        ExpectNear(b.center, c.centre);
        ExpectNear(b.size(), c.size);
    }
    // The sheet is decoded once and shared.
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/corner")->texture, Resources::Load<Texture>("Sprites/bar.png"));
    EXPECT_EQ(Resources::Load<Texture>("Sprites/bar.png")->width(), 64);
}

TEST(RenderAssets, TexturesAreLoadedOnceAndBadImagesAreContentErrors) {
    Engine e(Fixtures());
    auto t = Resources::Load<Texture>("Textures/sheet");
    // The name with and without its extension must lead to the same object, or one image would be
    // held in memory twice.
    EXPECT_EQ(t, Resources::Load<Texture>("Textures/sheet.png"));
    // Four bytes per pixel in the order red, green, blue, alpha, so indices 1 and 3 below are the
    // first pixel's green and alpha.
    ASSERT_EQ(t->pixels().size(), 16u * 16 * 4);
    EXPECT_EQ(t->pixels()[1], 255);  // green
    EXPECT_EQ(t->pixels()[3], 128);  // half transparent
    try {
        Resources::Load<Texture>("Textures/broken");
        FAIL();
    } catch (const ContentError& err) {
        EXPECT_NE(std::string(err.what()).find("Textures/broken.png: not a readable PNG"), std::string::npos) << err.what();
    }
    EXPECT_THROW(Resources::Load<Texture>("Textures/missing"), ContentError);
}

TEST(RenderAssets, AMaterialFromJsonAndEachRenderersOwnCopy) {
    Engine e(Fixtures());
    auto shared = Resources::Load<Material>("Materials/Sheet");
    EXPECT_EQ(shared->color, (Color{1, 128.0f / 255, 0, 1}));
    EXPECT_FALSE(shared->lit);
    EXPECT_EQ(shared->mainTexture(), Resources::Load<Texture>("Textures/sheet"));
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), glm::vec2(0.25f));
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), glm::vec2(0));

    SceneObject& a = SceneObject::Create("A");
    a.AddComponent<MeshFilter>().sharedMesh = Mesh::Builtin(PrimitiveType::Quad);
    a.AddComponent<MeshRenderer>().SetSharedMaterial(shared);
    // Cloned before the original has asked for its own material, so both renderers still point to
    // the shared asset.
    SceneObject& b = Instantiate(a);
    MeshRenderer& ra = *a.GetComponent<MeshRenderer>();
    MeshRenderer& rb = *b.GetComponent<MeshRenderer>();
    EXPECT_EQ(rb.sharedMaterial(), shared);

    // The first call to material() copies the shared material and puts the copy in the renderer's
    // place for it; later calls return that same copy. Writing through sharedMaterial() instead
    // would change the look of every renderer using the asset.
    ra.material().SetTextureOffset("_MainTex", {0.75f, 0});
    ra.material().SetTextureScale("_MainTex", {0.5f, 0.5f});
    EXPECT_EQ(ra.material().GetTextureOffset("_MainTex"), glm::vec2(0.75f, 0));
    EXPECT_EQ(&ra.material(), ra.sharedMaterial().get());           // made once
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), glm::vec2(0));  // the asset is untouched
    EXPECT_EQ(rb.sharedMaterial()->GetTextureOffset("_MainTex"), glm::vec2(0));
    // The copy has its own offsets and scales but still refers to the same texture.
    EXPECT_EQ(ra.material().mainTexture(), shared->mainTexture());

    // A clone of a renderer with its own material starts from that material, then goes its own way.
    SceneObject& c = Instantiate(a);
    MeshRenderer& rc = *c.GetComponent<MeshRenderer>();
    EXPECT_EQ(rc.material().GetTextureOffset("_MainTex"), glm::vec2(0.75f, 0));
    rc.material().SetMainTextureOffset({0, 0.5f});
    // Changing the clone's offset to (0, 0.5) must leave the renderer it was cloned from at (0.75,
    // 0).
    EXPECT_EQ(ra.material().mainTextureOffset(), glm::vec2(0.75f, 0));
    // Unknown properties read as neutral and can be added.
    EXPECT_EQ(rc.material().GetTextureScale("_Detail"), glm::vec2(1));
    // Setting an offset is enough to create the property; reading one, as on the line before,
    // gives a scale of 1 when nothing was set.
    rc.material().SetTextureOffset("_Detail", {1, 1});
    EXPECT_TRUE(rc.material().HasProperty("_Detail"));
}

TEST(RenderAssets, BuiltInMeshesHaveTheirStandardSizesAndOutwardFaces) {
    struct Case {
        PrimitiveType type;
        // The star has five points on a circle of radius 0.5. Its side points sit 18 degrees above
        // the horizontal, so it is 2 * 0.5 * cos 18 = 0.951 wide. The top is 0.5 above the centre
        // and the lower points 0.5 * cos 36 = 0.405 below it, which makes 0.905 in height.
        glm::vec3 size;
        // Only these shapes are tested from their bounds' centre. That centre lies in the plane of
        // a flat shape, where the dot product is 0 and would count as inward; the flat shapes and
        // the star are checked separately below.
        bool convex;
    } cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, true},
        {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Capsule, {1, 2, 1}, true},
        {PrimitiveType::Cylinder, {1, 2, 1}, true},
        {PrimitiveType::Quad, {1, 1, 0}, false},
        {PrimitiveType::Plane, {10, 0, 10}, false},
        {PrimitiveType::Star,
         {2 * 0.5f * std::cos(glm::radians(18.0f)), 0.5f + 0.5f * std::cos(glm::radians(36.0f)), 0.2f},
         false},
    };
    Engine e;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto m = Mesh::Builtin(c.type);
        // Asking again returns the same mesh, so objects with the same shape share one copy.
        EXPECT_EQ(m, Mesh::Builtin(c.type));
        ASSERT_GT(m->triangleCount(), 0);
        EXPECT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        // An assertion that stops the test, because InwardTriangles uses these indices without
        // checking them.
        for (auto i : m->triangles) ASSERT_LT(i, m->vertices.size());
        ExpectNear(m->bounds.size(), c.size, 1e-3f);
        if (c.convex) { EXPECT_EQ(InwardTriangles(*m, m->bounds.center), 0); }
    }
    // Flat shapes face the camera (at -z) or the sky.
    auto quad = Mesh::Builtin(PrimitiveType::Quad);
    // The quad's normal is worked out from its first triangle; a negative z means that it faces a
    // camera looking along +z.
    const glm::vec3 qn = glm::cross(quad->vertices[quad->triangles[1]] - quad->vertices[quad->triangles[0]],
                                    quad->vertices[quad->triangles[2]] - quad->vertices[quad->triangles[0]]);
    EXPECT_LT(qn.z, 0);
    auto plane = Mesh::Builtin(PrimitiveType::Plane);
    // Seen from one unit below the plane, faces turned to the sky point away and are not counted.
    EXPECT_EQ(InwardTriangles(*plane, {0, -1, 0}), 0);
    auto star = Mesh::Builtin(PrimitiveType::Star);
    EXPECT_EQ(InwardTriangles(*star, {0, 0, 0}), 0);  // star-shaped around its centre
    EXPECT_THROW(Resources::Load<Mesh>("builtin:Cone"), ContentError);
}

TEST(RenderAssets, ObjFilesAreMirroredIntoTheWorldAxesWithTheirFrontsKept) {
    Engine e(Fixtures());
    auto m = Resources::Load<Mesh>("Meshes/wedge");
    EXPECT_EQ(m->triangleCount(), 4);
    // The x range of -1 to 0 shows the mirrored axis. Mirroring one axis also reverses the
    // winding, so the order of each triangle's corners has to be reversed with it; otherwise the
    // check from the inner point below would find inward faces.
    ExpectNear(m->bounds.min(), {-1, 0, 0});
    ExpectNear(m->bounds.max(), {0, 1, 1});
    EXPECT_EQ(InwardTriangles(*m, {-0.25f, 0.25f, 0.25f}), 0);
    bool hasUv = false;
    // Searches all vertices, so the test doesn't depend on the order in which the loader writes
    // them.
    for (const glm::vec2& t : m->uv) hasUv = hasUv || t == glm::vec2(1, 0);
    EXPECT_TRUE(hasUv);
    try {
        Resources::Load<Mesh>("Meshes/bad");
        FAIL();
    } catch (const ContentError& err) {
        // The message must give the file, the line and the index, so that a broken mesh can be
        // found and mended by hand.
        EXPECT_NE(std::string(err.what()).find("Meshes/bad.obj: line 3: vertex index 9 is out of range"), std::string::npos)
            << err.what();
    }
}

TEST(RenderAssets, MeshRendererBoundsFollowTheTransform) {
    Engine e;
    SceneObject& o = SceneObject::Create("Cube");
    o.transform().SetPosition({1, 0, 0});
    o.transform().SetLocalScale({2, 2, 2});
    o.transform().SetEulerAngles({0, 45, 0});
    o.AddComponent<MeshFilter>().sharedMesh = Mesh::Builtin(PrimitiveType::Cube);
    const Bounds b = o.AddComponent<MeshRenderer>().bounds();
    ExpectNear(b.center, {1, 0, 0});
    // A cube with side 2, turned by 45 degrees about y, spans its diagonal of 2 * 1.414 = 2.83 in
    // x and z, while y stays 2. The bounds are the axis-aligned box around the turned cube.
    ExpectNear(b.size(), {2 * std::sqrt(2.0f), 2, 2 * std::sqrt(2.0f)}, 1e-3f);
    EXPECT_EQ(e.Module<RenderWorld>().renderers().size(), 1u);
    o.SetActive(false);
    EXPECT_TRUE(e.Module<RenderWorld>().renderers().empty());
}

TEST(RenderAssets, ScreenCapturesAreRecordedForTheFrontendAndRefusedHeadless) {
    Engine e;
    Log::ClearCaptured();
    // Without an attached screen the request is dropped with a warning, so nothing is left waiting
    // for a frontend that may attach later.
    ScreenCapture::CaptureScreenshot("Screenshot1.png");
    EXPECT_TRUE(Log::Contains("no screen to capture, \"Screenshot1.png\" not written", LogLevel::Warning));
    EXPECT_TRUE(e.Module<RenderWorld>().TakeCaptureRequests().empty());
    e.Module<RenderWorld>().SetScreenAttached(true);
    ScreenCapture::CaptureScreenshot("Screenshot2.png");
    ScreenCapture::CaptureScreenshot("Screenshot3.png");
    // Requests come out in the order they were made, and taking them empties the list, so a
    // frontend won't write the same capture twice.
    EXPECT_EQ(e.Module<RenderWorld>().TakeCaptureRequests(), (std::vector<std::string>{"Screenshot2.png", "Screenshot3.png"}));
    EXPECT_TRUE(e.Module<RenderWorld>().TakeCaptureRequests().empty());
}

TEST(RenderAssets, RenderComponentsReadTheirFieldsFromDocuments) {
    Engine e(Fixtures());
    SceneObject& o = Instantiate(Resources::Load<Template>("Prop"));
    // The document names shared assets, so the fields must hold the very objects that a direct
    // load returns.
    EXPECT_EQ(o.GetComponent<MeshFilter>()->sharedMesh, Mesh::Builtin(PrimitiveType::Cylinder));
    const MeshRenderer& mr = *o.GetComponent<MeshRenderer>();
    EXPECT_EQ(mr.sharedMaterial(), Resources::Load<Material>("Materials/Sheet"));
    EXPECT_EQ(mr.sortingOrder, 2);
    EXPECT_FLOAT_EQ(o.GetComponent<Light>()->intensity, 0.8f);
    const SpriteRenderer& sr = *o.FindChild("Badge")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sr.sprite, Resources::Load<Sprite>("Sprites/corner"));
    EXPECT_EQ(sr.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(sr.flipY);
    // Found only if the document also gives the camera's object its tag and leaves it enabled.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(cam->depth, -1);
    RenderWorld& w = e.Module<RenderWorld>();
    // The MeshRenderer on the object itself and the SpriteRenderer on its child Badge.
    EXPECT_EQ(w.renderers().size(), 2u);
    EXPECT_EQ(w.lights().size(), 1u);
}
