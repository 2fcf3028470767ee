/*
 * Casts rays through small static scenes and compares the hits with distances worked out from the
 * boxes' sizes. One shared row of blocks serves the tests of layer masks, trigger settings and
 * range; the others build what they need and check hit data, mesh shapes, and colliders being
 * switched off or destroyed. Apart from the frame that carries out a destruction, no frames are
 * run, so the queries must see scene changes without waiting for a physics step.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {
// Along +z from the origin: a block at 5, one on "Ignore Raycast" at 10, a trigger at 15, one on
// layer 8 at 20.
void Row() {
    // Each block is one unit deep, so the near faces are at 4.5, 9.5, 14.5 and 19.5. The distance
    // limits in the tests are to be read against these.
    StaticBox("Block5", {0, 0, 5}, {1, 1, 1});
    StaticBox("Ignored10", {0, 0, 10}, {1, 1, 1}).SetLayer(Layers::IgnoreRaycast);
    StaticBox("Trigger15", {0, 0, 15}, {1, 1, 1}).GetComponent<BoxCollider>()->isTrigger = true;
    StaticBox("Layer8_20", {0, 0, 20}, {1, 1, 1}).SetLayer(8);
}

// Joins the names with single spaces in the order of the hits, so one string checks both the
// selection and the order. No hits give an empty string.
std::string Names(const std::vector<RaycastHit>& hits) {
    std::string s;
    for (const auto& h : hits) s += (s.empty() ? "" : " ") + h.gameObject->name();
    return s;
}
}  // namespace

TEST(Raycast, MasksTriggersAndDistancesDecideWhatAllHitsSeeNearestFirst) {
    // A limit of 14 stops just short of the trigger's face at 14.5, and 4 stops short of the first
    // block at 4.5. The mask ~0 contains every layer, so it also brings in the block that the
    // default mask leaves out.
    struct Case {
        int mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* expected;
    } cases[] = {
        {Layers::kDefaultRaycastMask, QueryTriggers::UseGlobal, Physics::kInfinity, "Block5 Trigger15 Layer8_20"},
        {Layers::kDefaultRaycastMask, QueryTriggers::Ignore, Physics::kInfinity, "Block5 Layer8_20"},
        {~0, QueryTriggers::Collide, Physics::kInfinity, "Block5 Ignored10 Trigger15 Layer8_20"},
        {1 << Layers::IgnoreRaycast, QueryTriggers::UseGlobal, Physics::kInfinity, "Ignored10"},
        {1 << 8, QueryTriggers::UseGlobal, Physics::kInfinity, "Layer8_20"},
        {Layers::kDefaultRaycastMask, QueryTriggers::UseGlobal, 14, "Block5"},
        {Layers::kDefaultRaycastMask, QueryTriggers::UseGlobal, 4, ""},
        {0, QueryTriggers::Collide, Physics::kInfinity, ""},
    };
    Engine e;
    Row();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
        EXPECT_EQ(Names(hits), c.expected);
        // The distances themselves must rise, in addition to the names being in order.
        for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
        RaycastHit nearest;
        // The single cast must agree with the full list under the same filters: it hits exactly
        // when the list is not empty, and its hit is the list's first.
        const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, nearest, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(any, !hits.empty());
        if (any) { EXPECT_EQ(nearest.gameObject, hits.front().gameObject); }
    }
}

TEST(Raycast, TheWorldSettingDecidesWhetherTriggersAreHitByDefault) {
    Engine e;
    Row();
    // Affects only queries that leave the choice to the world. The second cast below asks for
    // triggers explicitly and still gets them.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})), "Block5 Layer8_20");
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, ~0, QueryTriggers::Collide)),
              "Block5 Ignored10 Trigger15 Layer8_20");
}

TEST(Raycast, AHitGivesPointNormalDistanceAndItsObjects) {
    Engine e;
    SceneObject& box = DynamicBox("Crate", {1, 2, 6});
    box.GetComponent<Rigidbody>()->useGravity = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 2, 0}, {0, 0, 2}, hit));  // direction need not be a unit
    // The crate's near face is at 6 - 0.5 = 5.5. Distance is in world units; counted in lengths of
    // the given direction, which is 2 long, it would be 2.75.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.point, glm::vec3(1, 2, 5.5f)), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 0, -1)), 0, 1e-3f);
    EXPECT_EQ(hit.collider, box.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, box.GetComponent<Rigidbody>());
    EXPECT_EQ(hit.gameObject, &box);
    EXPECT_EQ(hit.transform, &box.transform());
    // From above the normal faces up.
    ASSERT_TRUE(Physics::Raycast(Ray({1, 10, 6}, {0, -1, 0}), hit));
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 1, 0)), 0, 1e-3f);
    // The top of the crate is at y = 2.5, and 10 - 2.5 = 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({1, 2, 0}, {0, 0, -1}, hit));
    // From inside a collider the ray goes on to what lies beyond it.
    StaticBox("Far", {1, 2, 20}, {1, 1, 1});
    // The ray starts at the crate's centre, so the crate itself must not be reported.
    ASSERT_TRUE(Physics::Raycast({1, 2, 6}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}

TEST(Raycast, AMeshColliderTakesItsObjectsMeshAndScale) {
    Engine e;
    SceneObject& o = SceneObject::Create("Star");
    o.transform().SetPosition({0, 0, 5});
    o.transform().SetLocalScale({4, 4, 4});
    o.AddComponent<MeshFilter>().sharedMesh = Mesh::Builtin(PrimitiveType::Star);
    o.AddComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Half the star's depth is 0.1, which the scale of 4 turns into 0.4 in front of the centre at
    // z = 5.
    EXPECT_NEAR(hit.distance, 5 - 0.4f, 0.02f);                   // the star is 0.2 deep
    EXPECT_TRUE(Physics::Raycast({0, 1.9f, 0}, {0, 0, 1}, hit));  // the top point reaches 2
    // Just above the tip at y = 2. Together with the hit at 1.9 this pins the scaled height to
    // within 0.1.
    EXPECT_FALSE(Physics::Raycast({0, 2.1f, 0}, {0, 0, 1}, hit));
}

TEST(Raycast, DeactivationAndDestructionTakeCollidersOutAtOnce) {
    Engine e;
    SceneObject& box = StaticBox("Box", {0, 0, 5}, {1, 1, 1});
    // A second target on the same ray: when the box is out, the cast must hit this one, which
    // shows that the query still works and only the box is missing.
    SceneObject& behind = DynamicBox("Behind", {0, 0, 8});
    behind.GetComponent<Rigidbody>()->useGravity = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, &box);
    box.SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, &behind);
    box.SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, &box);
    // Here the object stays active and only its collider is switched off, which must take it out
    // of queries just the same.
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, &behind);
    Destroy(behind);
    // Destruction is carried out by the frame, unlike the changes above.
    e.Frame(1.0 / 60);
    // The box's collider is still disabled, so with the other object gone nothing is left on the
    // ray.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}
