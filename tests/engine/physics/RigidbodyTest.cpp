#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {
constexpr double kDt = 1.0 / 60.0;
}

// A body dropped onto a static box settles on top of it, at the height its (scaled) shape gives.
TEST(Rigidbody, DroppedBodiesComeToRestOnAStaticBoxAtTheirScaledSize) {
    struct Case {
        const char* shape;
        glm::vec3 scale;
        float restY;  // centre height above the box's top face at y = 0.5
    } cases[] = {
        {"box", {1, 1, 1}, 0.5f},    {"box", {2, 2, 2}, 1.0f},    {"box", {1, 0.5f, 1}, 0.25f},
        {"sphere", {1, 1, 1}, 0.5f}, {"sphere", {3, 3, 3}, 1.5f}, {"capsule", {1, 1, 1}, 1.0f},  // upright: rotation frozen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape) + " scale " + std::to_string(c.scale.x) + "," + std::to_string(c.scale.y));
        Engine e;
        StaticBox("Floor", {0, 0, 0}, {10, 1, 10});
        SceneObject& body = SceneObject::Create("Body");
        body.transform().SetPosition({0.3f, 4, -0.2f});
        body.transform().SetLocalScale(c.scale);
        Rigidbody& rb = body.AddComponent<Rigidbody>();
        if (std::string(c.shape) == "box") body.AddComponent<BoxCollider>();
        if (std::string(c.shape) == "sphere") body.AddComponent<SphereCollider>();
        if (std::string(c.shape) == "capsule") {
            body.AddComponent<CapsuleCollider>();
            rb.constraints = RigidbodyConstraints::FreezeRotation;
        }
        e.RunSeconds(3, kDt);
        const glm::vec3 p = body.transform().position();
        EXPECT_NEAR(p.y, 0.5f + c.restY, 0.03f);
        EXPECT_NEAR(p.x, 0.3f, 0.02f);
        EXPECT_NEAR(p.z, -0.2f, 0.02f);
        EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    }
}

// Sleeping bodies stay asleep until something wakes them: a body that goes away must wake what it
// held up, whether it is destroyed whole or only loses its body.
TEST(Rigidbody, RemovingADynamicBodyWakesWhatRestsOnIt) {
    for (const bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "body removed");
        Engine e;
        StaticBox("Floor", {0, 0, 0}, {10, 1, 10});
        SceneObject& lower = DynamicBox("Lower", {0, 1, 0});
        SceneObject& upper = DynamicBox("Upper", {0, 2, 0});
        e.RunSeconds(5, kDt);
        Rigidbody& top = *upper.GetComponent<Rigidbody>();
        ASSERT_TRUE(top.IsSleeping());
        ASSERT_TRUE(lower.GetComponent<Rigidbody>()->IsSleeping());
        const float restY = upper.transform().position().y;
        if (wholeObject)
            Destroy(lower);
        else {
            Destroy(*lower.GetComponent<BoxCollider>());
            Destroy(*lower.GetComponent<Rigidbody>());
        }
        e.RunFrames(1, kDt);
        EXPECT_FALSE(top.IsSleeping());
        e.RunSeconds(1, kDt);
        EXPECT_NEAR(upper.transform().position().y, 1.0f, 0.05f);
        EXPECT_LT(upper.transform().position().y, restY - 0.9f);
    }
}

TEST(Rigidbody, FallsUnderGravityOnlyWhenAskedAndFollowsTheFixedStep) {
    Engine e;
    SceneObject& falling = Ball("Falling", {0, 10, 0});
    SceneObject& floating = Ball("Floating", {5, 10, 0}, 0.5f, false);
    e.RunFrames(50, 0.02);  // one fixed step a frame: 1 s
    // Semi-implicit Euler over 50 steps of 0.02 s: y drops by g * dt^2 * n(n+1)/2.
    EXPECT_NEAR(falling.transform().position().y, 10 - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10);
    EXPECT_NEAR(Time::fixedTime(), 1.0, 1e-9);
    // A heavier body falls just as fast.
    falling.GetComponent<Rigidbody>()->mass = 7;
    e.RunFrames(10, 0.02);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->velocity().y, -9.81f * 1.2f, 1e-3f);
}

TEST(Rigidbody, AKinematicPusherMovedByItsTransformPushesADynamicBox) {
    Engine e;
    StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject& box = DynamicBox("Box", {2, 0.5f, 0});
    SceneObject& pusher = SceneObject::Create("Pusher");
    pusher.transform().SetPosition({0, 0.5f, 0});
    pusher.AddComponent<Rigidbody>().isKinematic = true;
    pusher.AddComponent<BoxCollider>().size = {1, 1, 3};
    e.RunSeconds(0.5, kDt);  // settle
    const float start = box.transform().position().x;
    for (int i = 0; i < 120; ++i) {  // 2 s at 2 m/s
        pusher.transform().Translate({2.0f * static_cast<float>(kDt), 0, 0}, Space::World);
        e.Frame(kDt);
    }
    const float px = pusher.transform().position().x;
    EXPECT_NEAR(px, 4.0f, 1e-3f);  // the kinematic body goes where its transform says
    EXPECT_GT(box.transform().position().x, start + 2.5f);
    EXPECT_GT(box.transform().position().x, px + 0.9f);  // still ahead of the pusher, not inside it
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
}

TEST(Rigidbody, AKinematicBodyMovedWithMovePositionTravelsInTheStepAndItsTransformFollows) {
    Engine e;
    SceneObject& box = DynamicBox("Box", {1.2f, 0, 0});
    box.GetComponent<Rigidbody>()->useGravity = false;
    SceneObject& k = SceneObject::Create("K");
    Rigidbody& rb = k.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    k.AddComponent<BoxCollider>();
    e.Frame(0.02);
    for (int i = 1; i <= 20; ++i) {
        rb.MovePosition({0.05f * static_cast<float>(i), 0, 0});
        e.Frame(0.02);
    }
    EXPECT_NEAR(k.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 2.5f, 1e-3f);  // 0.05 per 0.02 s step
    EXPECT_GT(box.transform().position().x, 1.9f);
}

TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedDv;  // after one fixed step, for a push of 10 along x
    } cases[] = {
        {ForceMode::Force, 2, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 2, 10.0f * 0.02f},
        {ForceMode::Impulse, 2, 10.0f / 2},
        {ForceMode::VelocityChange, 2, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Engine e;
        SceneObject& b = Ball("B", {0, 0, 0}, 0.5f, false);
        Rigidbody& rb = *b.GetComponent<Rigidbody>();
        rb.mass = c.mass;
        rb.angularDrag = 0;
        e.Frame(0.02);
        rb.AddForce({10, 0, 0}, c.mode);
        e.Frame(0.02);
        EXPECT_NEAR(rb.velocity().x, c.expectedDv, 1e-4f);
    }
}

// Explosion falloff, measured from the centre to the closest point of the body's collider: the
// full force when the centre is inside it, linear to nothing at the radius, nothing beyond; along
// the line from the centre to the body's centre of mass. A blast stops at walls: a static collider
// between the centre and that closest point takes the push, one around the centre (the blast's own
// block), beside the line, a moving body's or a trigger does not. An explosive block of 1 x 0.8 at
// the centre, radius 2.5, an impulse of 10 on a mass of 2.
TEST(Rigidbody, ExplosionForceFallsOffWithTheDistanceToTheClosestPointOfTheBodyAndStopsAtWalls) {
    enum class In { Nothing, Static, Kinematic, Trigger };
    struct Case {
        const char* where;
        const char* shape;
        glm::vec3 position;
        float turnZ;  // degrees
        glm::vec3 expectedVelocity;
        In in = In::Nothing;  // a box placed too
        glm::vec3 boxAt{0}, boxSize{0};
    } cases[] = {
        {"a ball resting on top of the block", "ball", {0, 0.8f, 0}, 0, {0, 5 * 0.84f, 0}},
        {"a ball beside the block, 1.2 from its centre", "ball", {1.2f, 0, 0}, 0, {5 * 0.68f, 0, 0}},
        {"the centre inside a ball", "ball", {0.2f, 0, 0}, 0, {5, 0, 0}},
        {"a box whose near face is just inside the radius", "box", {2.9f, 0, 0}, 0, {5 * 0.04f, 0, 0}},
        {"a turned box whose near edge is inside the radius",
         "box",
         {2.9f, 0, 0},
         45,
         {5 * (1 - (2.9f - 0.70711f) / 2.5f), 0, 0}},
        {"a box whose near face is just outside the radius", "box", {3.1f, 0, 0}, 0, {0, 0, 0}},
        {"a ball far outside", "ball", {0, -6, 0}, 0, {0, 0, 0}},
        {"a ball on the blast's own static block",
         "ball",
         {0, 0.8f, 0},
         0,
         {0, 5 * 0.84f, 0},
         In::Static,
         {0, 0, 0},
         {1, 0.8f, 1}},
        {"a ball behind a static wall (a strong block)",
         "ball",
         {1.2f, 0, 0},
         0,
         {0, 0, 0},
         In::Static,
         {0.7f, 0, 0},
         {0.1f, 2, 2}},
        {"a ball on a shelf above the blast", "ball", {0, 1.2f, 0}, 0, {0, 0, 0}, In::Static, {0, 0.6f, 0}, {3, 0.1f, 2}},
        {"a wall beside the line", "ball", {1.2f, 0, 0}, 0, {5 * 0.68f, 0, 0}, In::Static, {0.7f, 1.5f, 0}, {0.1f, 1, 2}},
        {"a wall behind the ball", "ball", {1.2f, 0, 0}, 0, {5 * 0.68f, 0, 0}, In::Static, {1.7f, 0, 0}, {0.1f, 2, 2}},
        {"a moving platform between", "ball", {1.2f, 0, 0}, 0, {5 * 0.68f, 0, 0}, In::Kinematic, {0.7f, 0, 0}, {0.1f, 2, 2}},
        {"a trigger between", "ball", {1.2f, 0, 0}, 0, {5 * 0.68f, 0, 0}, In::Trigger, {0.7f, 0, 0}, {0.1f, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Engine e;
        if (c.in != In::Nothing) {
            SceneObject& box = StaticBox("Box", c.boxAt, c.boxSize);
            if (c.in == In::Trigger) box.GetComponent<BoxCollider>()->isTrigger = true;
            if (c.in == In::Kinematic) box.AddComponent<Rigidbody>().isKinematic = true;
        }
        SceneObject& b = std::string(c.shape) == "ball" ? Ball("B", c.position, 0.4f, false) : DynamicBox("B", c.position);
        b.transform().SetRotation(glm::angleAxis(glm::radians(c.turnZ), glm::vec3(0, 0, 1)));
        Rigidbody& rb = *b.GetComponent<Rigidbody>();
        rb.mass = 2;
        rb.useGravity = false;
        e.Frame(0.02);
        rb.AddExplosionForce(10, {0, 0, 0}, 2.5f, 0, ForceMode::Impulse);
        const glm::vec3 v = rb.velocity();
        // Within 1 % of the full push: a box's corners are rounded by its collision margin.
        EXPECT_NEAR(v.x, c.expectedVelocity.x, 0.05f);
        EXPECT_NEAR(v.y, c.expectedVelocity.y, 0.05f);
        EXPECT_NEAR(v.z, c.expectedVelocity.z, 0.05f);
    }
}

TEST(Rigidbody, ExplosionInTheDefaultForceModeActsForOneStepAndTheUpwardsModifierLifts) {
    Engine e;
    SceneObject& b = Ball("B", {2.5f, 0, 0}, 0.5f, false);
    Rigidbody& rb = *b.GetComponent<Rigidbody>();
    e.Frame(0.02);
    rb.AddExplosionForce(100, {0, 0, 0}, 4, 2.5f);  // half strength (its surface is 2 away); seen from 2.5 below
    e.Frame(0.02);
    const glm::vec3 v = rb.velocity();
    EXPECT_NEAR(glm::length(v), 50 * 0.02f, 1e-4f);
    EXPECT_NEAR(v.x, v.y, 1e-4f);  // along (2.5, 2.5, 0)
    e.Frame(0.02);
    EXPECT_NEAR(glm::length(rb.velocity()), 50 * 0.02f, 1e-4f);  // no second push
}

TEST(Rigidbody, ConstraintsFreezeAxesAndFieldChangesApplyBeforeTheNextStep) {
    Engine e;
    SceneObject& b = Ball("B", {0, 5, 0});
    Rigidbody& rb = *b.GetComponent<Rigidbody>();
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb.SetVelocity({1, 0, 0});
    rb.SetAngularVelocity({0, 0, 3});
    e.RunFrames(10, 0.02);
    EXPECT_FLOAT_EQ(b.transform().position().y, 5);
    EXPECT_NEAR(b.transform().position().x, 0.2f, 1e-4f);
    rb.constraints = RigidbodyConstraints::None;
    rb.isKinematic = true;
    e.RunFrames(10, 0.02);
    EXPECT_FLOAT_EQ(b.transform().position().y, 5);  // kinematic: gravity does nothing
    rb.isKinematic = false;
    rb.useGravity = true;
    e.RunFrames(10, 0.02);
    EXPECT_LT(b.transform().position().y, 4.9f);
}

TEST(Rigidbody, ATransformMovedByCodePlacesTheBodyThere) {
    Engine e;
    SceneObject& b = Ball("B", {0, 0, 0}, 0.5f, false);
    e.Frame(0.02);
    b.transform().SetPosition({3, 4, 5});
    b.transform().SetRotation(Euler({0, 90, 0}));
    e.Frame(0.02);
    const glm::vec3 p = b.GetComponent<Rigidbody>()->position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(3, 4, 5)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(3, 4, 5)), 0, 1e-4f);
    EXPECT_NEAR(b.transform().eulerAngles().y, 90, 1e-2f);
}

TEST(Rigidbody, CollidersOnChildObjectsBelongToTheNearestBodyAbove) {
    Engine e;
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& body = SceneObject::Create("Body");
    body.transform().SetPosition({0, 3, 0});
    Rigidbody& rb = body.AddComponent<Rigidbody>();
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    SceneObject& leg = SceneObject::Create("Leg");
    leg.transform().SetParent(&body.transform(), false);
    leg.transform().SetLocalPosition({0, -1, 0});
    leg.AddComponent<BoxCollider>();
    auto& rec = body.AddComponent<Recorder>();
    auto& legRec = leg.AddComponent<Recorder>();
    e.RunSeconds(2, kDt);
    // The body rests on its leg: the leg's box bottom on the floor.
    EXPECT_NEAR(leg.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.transform().position().y, 1.5f, 0.03f);
    EXPECT_EQ(leg.GetComponent<BoxCollider>()->attachedRigidbody(), &rb);
    // The contact reaches the collider's object and the body's object.
    EXPECT_EQ(legRec.Count("enter"), 1);
    EXPECT_EQ(rec.Count("enter"), 1);
    EXPECT_EQ(rec.Last("enter")->other, "Floor");
    // A ray hit names the part's collider and the body it belongs to.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, leg.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.gameObject, &leg);
    EXPECT_EQ(hit.transform, &body.transform());
}

TEST(Rigidbody, ReadsItsFieldsFromDocuments) {
    Engine e({.assets = TS_TEST_FIXTURES "/physics"});
    SceneObject& o = Instantiate(Resources::Load<Template>("Crate"));
    Rigidbody& rb = *o.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb.mass, 3);
    EXPECT_FALSE(rb.useGravity);
    EXPECT_EQ(rb.constraints, RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                                  RigidbodyConstraints::FreezeRotationY);
    const BoxCollider& box = *o.GetComponent<BoxCollider>();
    EXPECT_EQ(box.size, glm::vec3(2, 1, 1));
    ASSERT_TRUE(box.material);
    EXPECT_FLOAT_EQ(box.material->bounciness, 0.5f);
    EXPECT_EQ(box.material->bounceCombine, PhysicMaterialCombine::Maximum);
    // A clone carries the same values.
    SceneObject& copy = Instantiate(o);
    EXPECT_EQ(copy.GetComponent<Rigidbody>()->constraints, rb.constraints);
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->material, box.material);
}

TEST(Rigidbody, BadConstraintNamesAndMaterialsAreContentErrors) {
    Engine e({.assets = TS_TEST_FIXTURES "/physics"});
    try {
        Resources::Load<Template>("BadConstraint");
        FAIL() << "loaded";
    } catch (const ContentError& err) {
        EXPECT_NE(std::string(err.what()).find("BadConstraint.json"), std::string::npos) << err.what();
        EXPECT_NE(std::string(err.what()).find("unknown constraint \"FreezeSideways\""), std::string::npos) << err.what();
    }
    try {
        Resources::Load<PhysicMaterial>("PhysicMaterials/TooBouncy");
        FAIL() << "loaded";
    } catch (const ContentError& err) {
        EXPECT_NE(std::string(err.what()).find("bounciness: must be between 0 and 1"), std::string::npos) << err.what();
    }
}
