/*
 * Checks the 2D physics layer against worked geometry: which colliders a point query reports, how
 * bodies fall, rest and push, and when trigger events arrive. Every test starts its own Engine
 * first, then creates objects and queries them through static calls that take no engine argument.
 * Some checks run no frame after a change and so pin what takes effect at once; others advance
 * with RunSeconds or Frame and read back positions, velocities or recorded events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

using namespace engine;

namespace {
// Adds a collider but no body; tests that need the circle to fall or be touched as a body add a
// Rigidbody2D afterwards. The radius is in local units, so the transform's scale applies on top of
// it.
SceneObject& Circle(const std::string& name, glm::vec3 pos, float radius, int layer = 0) {
    SceneObject& o = SceneObject::Create(name);
    o.transform().SetPosition(pos);
    o.SetLayer(layer);
    o.AddComponent<CircleCollider2D>().radius = radius;
    return o;
}

// Sorting frees the comparison from the order in which a query returns its hits, so expected lists
// must be written alphabetically. Duplicates are kept: a collider reported twice fails the match.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
}

// Keeps events in arrival order under the other object's name, so comparing the whole list catches
// a missing, repeated or misplaced event.
class Trigger2DRecorder final : public Behaviour {
  public:
    std::vector<std::string> events;

  protected:
    void OnTriggerEnter2D(Collider2D& c) override { events.push_back("enter " + c.gameObject().name()); }
    void OnTriggerExit2D(Collider2D& c) override { events.push_back("exit " + c.gameObject().name()); }
};
}  // namespace

TEST(Physics2D, OverlapPointFindsEveryColliderAtThePointOnTheMaskedLayers) {
    Engine e;
    Circle("A", {0, 0, 0}, 1);
    Circle("B", {1, 0, 5}, 1);  // z does not count
    Circle("Ignored", {0.5f, 0, 0}, 1, Layers::IgnoreRaycast);
    Circle("Far", {5, 5, 0}, 1);
    SceneObject& box = SceneObject::Create("Box");
    box.transform().SetPosition({0.5f, 0.5f, 0});
    // The turn is counterclockwise, so the bar's long axis runs up and left from (0.5, 0.5). The
    // point (-0.5, 1.5) is 1.41 along it, within the half length of 1.5; (0.5, 0) is 0.35 off the
    // axis, beyond the half width of 0.1.
    box.transform().SetRotation(Euler({0, 0, 45}));
    box.AddComponent<BoxCollider2D>().size = {0.2f, 3};  // a thin bar turned to cross the point
    SceneObject& body = SceneObject::Create("Body");
    body.transform().SetPosition({0.5f, -0.3f, 0});
    body.AddComponent<Rigidbody2D>().gravityScale = 0;
    body.AddComponent<CircleCollider2D>().radius = 0.5f;

    struct Case {
        glm::vec2 point;
        int mask;
        std::vector<std::string> expected;
    } cases[] = {
        {{0.5f, 0}, Physics2D::kDefaultRaycastLayers, {"A", "B", "Body"}},
        {{0.5f, 0}, ~0, {"A", "B", "Body", "Ignored"}},
        {{0.5f, 0}, 1 << Layers::IgnoreRaycast, {"Ignored"}},
        {{-0.5f, 1.5f}, ~0, {"Box"}},
        {{5, 5}, ~0, {"Far"}},
        {{3, -3}, ~0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.point, c.mask)), c.expected);
    }
    // The query and the colliders agree.
    std::vector<Collider2D*> hits;
    // An assert, because the loop below would pass on an empty list. Three hits rather than four:
    // with no mask given, "Ignored" is left out.
    ASSERT_EQ(Physics2D::OverlapPointNonAlloc({0.5f, 0}, hits), 3);
    for (Collider2D* h : hits) EXPECT_TRUE(h->OverlapPoint({0.5f, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({3, -3}), nullptr);
}

// No frame runs anywhere in this test, so a query has to pick up field, transform and active
// changes by itself.
TEST(Physics2D, ColliderChangesAndMovesAreSeenByTheNextQuery) {
    Engine e;
    SceneObject& c = Circle("C", {0, 0, 0}, 0.5f);
    EXPECT_TRUE(Physics2D::OverlapPointAll({1, 0}).empty());
    c.GetComponent<CircleCollider2D>()->radius = 1.5f;
    EXPECT_EQ(Physics2D::OverlapPointAll({1, 0}).size(), 1u);
    c.transform().SetPosition({10, 0, 0});
    EXPECT_TRUE(Physics2D::OverlapPointAll({1, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({9, 0}).size(), 1u);
    // The point at 9 is 1 from the centre: inside the radius of 1.5, outside once the scale halves
    // it to 0.75.
    c.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(Physics2D::OverlapPointAll({9, 0}).empty());
    c.SetActive(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({10, 0}).empty());
}

TEST(Physics2D, ADynamicBodyFallsAndWritesItsPoseKeepingZ) {
    Engine e;
    SceneObject& ground = SceneObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider2D>().size = {20, 1};
    SceneObject& ball = Circle("Ball", {0, 3, 7}, 0.5f);
    Rigidbody2D& rb = ball.AddComponent<Rigidbody2D>();
    // The ground's top is at -0.5 + 0.5 = 0, so the ball rests with its centre at its radius, 0.5.
    // The fall takes about 0.7 s; the remaining time lets it settle.
    e.RunSeconds(3, 1.0 / 60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(ball.transform().position().z, 7);
    EXPECT_NEAR(rb.velocity().y, 0, 0.05f);
    rb.AddForce({0, 500}, ForceMode2D::Impulse);  // mass 1: 500 up
    // Read before another frame, so the impulse must change the velocity within the call itself.
    EXPECT_NEAR(rb.velocity().y, 500, 1e-3f);
}

// A circle that grows each step, as the 2D explosion does, reports what it reaches; a body that
// falls through a trigger enters and leaves it.
TEST(Physics2D, TriggersReportEnterAndExit) {
    Engine e;
    SceneObject& zone = SceneObject::Create("Zone");
    zone.transform().SetPosition({0, 0, 0});
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.size = {4, 1};
    box.isTrigger = true;
    auto& zoneRec = zone.AddComponent<Trigger2DRecorder>();
    SceneObject& ball = Circle("Ball", {0, 3, 0}, 0.25f);
    ball.AddComponent<Rigidbody2D>();
    auto& ballRec = ball.AddComponent<Trigger2DRecorder>();
    e.RunSeconds(0.8, 1.0 / 60);  // inside the zone by now (it takes 0.68 s to reach)
    ASSERT_EQ(zoneRec.events, (std::vector<std::string>{"enter Ball"}));
    EXPECT_EQ(ballRec.events, (std::vector<std::string>{"enter Zone"}));
    // The ball is clear of the zone once its centre is below -0.75, a fall of 3.75 that takes
    // about 0.87 s; this run ends at 1.1 s.
    e.RunSeconds(0.3, 1.0 / 60);
    EXPECT_EQ(zoneRec.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballRec.events, (std::vector<std::string>{"enter Zone", "exit Zone"}));

    SceneObject& blast = SceneObject::Create("Blast");
    blast.transform().SetPosition({20, 0, 0});
    auto& circle = blast.AddComponent<CircleCollider2D>();
    circle.isTrigger = true;
    circle.radius = 0.1f;
    SceneObject& target = Circle("Target", {22, 0, 0}, 0.2f);
    auto& tb = target.AddComponent<Rigidbody2D>();
    tb.gravityScale = 0;
    auto& targetRec = target.AddComponent<Trigger2DRecorder>();
    // Stopping at the first event leaves the radius showing which step made contact: 1.6 + 0.2
    // falls short of the distance 2, 2.1 + 0.2 does not. The limit of six ends the loop if no
    // event comes.
    for (int step = 0; step < 6 && targetRec.events.empty(); ++step) {
        circle.radius += 0.5f;
        e.Frame(0.02);
    }
    EXPECT_EQ(targetRec.events, (std::vector<std::string>{"enter Blast"}));
    EXPECT_NEAR(circle.radius, 2.1f, 1e-4f);  // 2.1 + 0.2 > 2: reached on the fourth step
    // Leaving the world ends the contact for the side that stays.
    blast.SetActive(false);
    // No frame follows SetActive, so the exit must be delivered during that call.
    EXPECT_EQ(targetRec.events, (std::vector<std::string>{"enter Blast", "exit Blast"}));
}

TEST(Physics2D, AKinematicBodyMovedByCodePushesADynamicOne) {
    Engine e;
    // There is no ground here; under gravity the box would drop out of the pusher's path.
    Physics2D::SetGravity({0, 0});
    SceneObject& pusher = SceneObject::Create("Pusher");
    pusher.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    pusher.AddComponent<BoxCollider2D>();
    SceneObject& box = SceneObject::Create("Box");
    box.transform().SetPosition({1.5f, 0, 0});
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>();
    for (int i = 0; i < 60; ++i) {
        // Moves the transform, not the body; the body's own position is checked below to show that
        // it followed.
        pusher.transform().Translate({0.05f, 0, 0}, Space::World);
        e.Frame(0.02);
    }
    EXPECT_NEAR(pusher.transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(pusher.GetComponent<Rigidbody2D>()->position().x, 3, 1e-4f);
    EXPECT_GT(box.transform().position().x, 3.9f);
}
