/*
 * Drives small scenes frame by frame and checks which contact and trigger callbacks arrive, on
 * which side, when and with what data. A Recorder on one or both sides of a contact stores its
 * callbacks, and the tests read the stored events after running frames. Two local behaviours act
 * instead of recording for comparison with a partner: one enlarges its trigger sphere each fixed
 * step, the other pushes bodies that enter its trigger. Each test makes its own Engine before any
 * scene object. The last two tests leave callbacks aside and check what removing or moving a
 * static collider does to bodies and raycasts.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {
constexpr double kDt = 1.0 / 60.0;

// Runs frames until `done` or a limit; returns whether it happened.
template <class F>
bool RunUntil(Engine& e, F done, int maxFrames = 600) {
    // The condition is tested after each frame, so at least one frame runs even if it already
    // holds. At kDt the default limit of 600 frames is 10 simulated seconds.
    for (int i = 0; i < maxFrames; ++i) {
        e.Frame(kDt);
        if (done()) return true;
    }
    return false;
}
}  // namespace

TEST(ContactHooks, EnterThenExitReachBothSidesWithTheirData) {
    Engine e;
    // Centred at -0.5 and 1 high, the floor has its top at y = 0, which is the contact height
    // expected below.
    SceneObject& floor = StaticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject& ball = Ball("Ball", {0, 2, 0});
    auto& floorRec = floor.AddComponent<Recorder>();
    auto& ballRec = ball.AddComponent<Recorder>();
    Rigidbody& rb = *ball.GetComponent<Rigidbody>();

    // The assertion must end the test on a timeout, since front() on an empty event list is
    // undefined.
    ASSERT_TRUE(RunUntil(e, [&] { return ballRec.Count("enter") > 0; }));
    // This reference and fe below point into the recorders' vectors, so they hold only until
    // another event is appended. Both are read for the last time before more frames run.
    const auto& be = ballRec.events.front();
    EXPECT_EQ(be.kind, "enter");
    EXPECT_EQ(be.collider, floor.GetComponent<BoxCollider>());
    // The floor has a collider but no body, so the ball is given a null rigidbody and must
    // identify the floor by its collider or object.
    EXPECT_EQ(be.rigidbody, nullptr);
    EXPECT_EQ(be.gameObject, &floor);
    EXPECT_EQ(be.transform, &floor.transform());
    ASSERT_FALSE(be.contacts.empty());
    for (const ContactPoint& p : be.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the floor towards the ball
        EXPECT_NEAR(p.point.y, 0, 0.02f);
        EXPECT_EQ(p.thisCollider, ball.GetComponent<SphereCollider>());
        EXPECT_EQ(p.otherCollider, floor.GetComponent<BoxCollider>());
    }
    ASSERT_EQ(floorRec.Count("enter"), 1);
    const auto& fe = floorRec.events.front();
    EXPECT_EQ(fe.collider, ball.GetComponent<SphereCollider>());
    EXPECT_EQ(fe.rigidbody, &rb);
    EXPECT_EQ(fe.transform, &ball.transform());
    ASSERT_FALSE(fe.contacts.empty());
    // The same contact told from the floor's side: the normal now runs from the ball towards the
    // floor, so its y is -1 instead of 1.
    EXPECT_NEAR(fe.contacts.front().normal.y, -1, 1e-3f);
    EXPECT_EQ(fe.frame, be.frame);

    // Resting: no more hooks.
    e.RunSeconds(2, kDt);
    // The whole list is counted, not just the enters, so a flickering contact would show up as an
    // extra exit or enter.
    EXPECT_EQ(ballRec.events.size(), 1u);
    EXPECT_EQ(floorRec.events.size(), 1u);

    // At 9.81 gravity and without drag, 6 units a second lift the ball about 36 / 19.62 = 1.8
    // units, well clear of the floor.
    rb.SetVelocity({0, 6, 0});
    ASSERT_TRUE(RunUntil(e, [&] { return ballRec.Count("exit") > 0; }));
    const auto* bx = ballRec.Last("exit");
    EXPECT_EQ(bx->gameObject, &floor);
    EXPECT_TRUE(bx->contacts.empty());
    ASSERT_EQ(floorRec.Count("exit"), 1);
    EXPECT_EQ(floorRec.Last("exit")->rigidbody, &rb);
    // The run stops on the frame of the exit, before the ball can land again, so the first enter
    // is still the only one.
    EXPECT_EQ(ballRec.Count("enter"), 1);
}

TEST(ContactHooks, StaticAndKinematicCollidersTouchingEachOtherReportNothing) {
    Engine e;
    SceneObject& a = StaticBox("A", {0, 0, 0}, {1, 1, 1});
    SceneObject& b = SceneObject::Create("B");
    // Both boxes are one unit wide, so A covers x from -0.5 to 0.5 and B from 0 to 1. They overlap
    // from the start, and silence cannot come from a gap between them.
    b.transform().SetPosition({0.5f, 0, 0});
    b.AddComponent<Rigidbody>().isKinematic = true;
    b.AddComponent<BoxCollider>();
    auto& ra = a.AddComponent<Recorder>();
    auto& rbb = b.AddComponent<Recorder>();
    e.RunFrames(10, kDt);
    EXPECT_TRUE(ra.events.empty());
    EXPECT_TRUE(rbb.events.empty());
}

// An explosion's trigger sphere grows by 0.5 a step; each body reports when the sphere reaches it.
class Grower final : public Behaviour {
  public:
    float rate = 0.5f;
    // Serves as the clock of the test: entries are stamped with it, which makes them independent
    // of frame time.
    int steps = 0;
    std::vector<std::pair<std::string, int>> entered;

  protected:
    void FixedUpdate() override {
        // Counted before the sphere grows, so an entry carries the number of the step whose growth
        // reached the body. Step 2 sets the radius to 1.0, and what that touches is stamped 2.
        ++steps;
        GetComponent<SphereCollider>()->radius += rate;
    }
    void OnTriggerEnter(Collider& other) override { entered.emplace_back(other.gameObject().name(), steps); }
};

TEST(ContactHooks, AGrowingTriggerSphereReportsBodiesAsItReachesThem) {
    Engine e;
    SceneObject& bomb = SceneObject::Create("Bomb");
    auto& sphere = bomb.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    // Starting from zero makes the radius exactly 0.5 times the step count.
    sphere.radius = 0;
    auto& grower = bomb.AddComponent<Grower>();
    // Bodies of radius 0.2 at 1.1, 2.1 and 3.1: the sphere reaches them after 2, 4 and 6 steps.
    Ball("Near", {1.1f, 0, 0}, 0.2f, false);
    // The near sides of the bodies lie at 0.9, 1.9 and 2.9 from the centre. Radii 0.5, 1.5 and 2.5
    // fall 0.4 short, and 1.0, 2.0 and 3.0 overlap by 0.1, so small contact tolerances cannot
    // shift the expected step.
    Ball("Middle", {0, -2.1f, 0}, 0.2f, false);
    SceneObject& far = Ball("Far", {0, 0, 3.1f}, 0.2f, false);
    far.GetComponent<Rigidbody>()->Sleep();  // a resting body is reached too
    e.RunFrames(8, 0.02);
    ASSERT_EQ(grower.entered.size(), 3u);
    EXPECT_EQ(grower.entered[0], (std::pair<std::string, int>{"Near", 2}));
    EXPECT_EQ(grower.entered[1], (std::pair<std::string, int>{"Middle", 4}));
    EXPECT_EQ(grower.entered[2], (std::pair<std::string, int>{"Far", 6}));
    EXPECT_NEAR(sphere.bounds().size().x, 2 * 4.0f, 1e-3f);  // radius 4 after eight steps
}

// Throws entering bodies away from its own position with an explosion of force 400 and radius 3. A
// collider without a body is skipped.
class Pusher final : public Behaviour {
  protected:
    void OnTriggerEnter(Collider& other) override {
        if (Rigidbody* rb = other.attachedRigidbody()) rb->AddExplosionForce(400, transform().position(), 3);
    }
};

TEST(ContactHooks, ATriggerOnARigidBodyPushesWhatEntersIt) {
    Engine e;
    SceneObject& bomb = SceneObject::Create("Bomb");
    bomb.AddComponent<Rigidbody>().useGravity = false;
    bomb.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& zone = bomb.AddComponent<SphereCollider>();
    zone.isTrigger = true;
    // The ball spans x from 1.75 to 2.25, so it is inside this sphere from the start but far from
    // the box, which ends at 0.25. The trigger alone can therefore account for the push.
    zone.radius = 3;
    bomb.AddComponent<Pusher>();
    SceneObject& ball = Ball("Ball", {2, 0, 0}, 0.25f, false);
    auto& rec = ball.AddComponent<Recorder>();
    e.RunFrames(3, 0.02);
    ASSERT_EQ(rec.Count("trigger enter"), 1);
    EXPECT_EQ(rec.events.front().collider, &zone);
    EXPECT_EQ(rec.events.front().rigidbody, bomb.GetComponent<Rigidbody>());
    EXPECT_EQ(rec.Count("enter"), 0);  // the trigger's own body does not touch the ball
    // The ball sits on the +x side without gravity, so a speed along +x can come only from being
    // pushed away from the bomb.
    EXPECT_GT(ball.GetComponent<Rigidbody>()->velocity().x, 0.5f);
    // The trigger does not collide with its own body's box either.
    EXPECT_NEAR(glm::length(bomb.GetComponent<Rigidbody>()->velocity()), 0, 1e-5f);
}

TEST(ContactHooks, ContactsEndedByDeactivationOrDestructionReachTheSideThatStays) {
    Engine e;
    SceneObject& floor = StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& floorRec = floor.AddComponent<Recorder>();
    SceneObject& a = DynamicBox("A", {-3, 0.5f, 0});
    SceneObject& b = DynamicBox("B", {3, 0.5f, 0});
    auto& aRec = a.AddComponent<Recorder>();
    // The zone covers x from -4 to -2 and y from -0.5 to 1.5, so it holds A and also cuts into the
    // floor. The single trigger enter expected below shows that the static floor is not reported;
    // B, at x = 3, is outside.
    SceneObject& zone = StaticBox("Zone", {-3, 0.5f, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    auto& zoneRec = zone.AddComponent<Recorder>();
    e.RunSeconds(1, kDt);
    ASSERT_EQ(floorRec.Count("enter"), 2);
    ASSERT_EQ(zoneRec.Count("trigger enter"), 1);

    // Deactivated: the floor hears of it at once, with the leaving side's data.
    a.SetActive(false);
    // No frame runs between the deactivation and this check, so the exit has to be sent from
    // within SetActive.
    ASSERT_EQ(floorRec.Count("exit"), 1);
    EXPECT_EQ(floorRec.Last("exit")->gameObject, &a);
    EXPECT_EQ(floorRec.Last("exit")->rigidbody, a.GetComponent<Rigidbody>());
    EXPECT_EQ(aRec.Count("exit"), 0);  // the inactive side hears nothing
    ASSERT_EQ(zoneRec.Count("trigger exit"), 1);
    EXPECT_EQ(zoneRec.Last("trigger exit")->rigidbody, a.GetComponent<Rigidbody>());
    e.RunFrames(5, kDt);
    // The following steps also find the pair gone, and must not report the same exit a second
    // time.
    EXPECT_EQ(floorRec.Count("exit"), 1);

    // Reactivated on the floor: a new enter.
    a.SetActive(true);
    e.RunFrames(5, kDt);
    EXPECT_EQ(floorRec.Count("enter"), 3);
    // The recorder keeps its events through the deactivation, so the first landing and the new one
    // add up to two.
    EXPECT_EQ(aRec.Count("enter"), 2);

    // Destroyed: the exit comes while the frame carries the destruction out.
    Destroy(b);
    // Destroy only marks the object, so the count is still the one exit left by A.
    EXPECT_EQ(floorRec.Count("exit"), 1);
    e.Frame(kDt);
    ASSERT_EQ(floorRec.Count("exit"), 2);
    // The name was copied into the event, so it can be compared after B is gone. The reference b
    // and the event's pointers to B must not be followed here.
    EXPECT_EQ(floorRec.Last("exit")->other, "B");
}

TEST(ContactHooks, RemovingWhatABodyRestsOnWakesItUp) {
    Engine e;
    SceneObject& shelf = StaticBox("Shelf", {0, -0.5f, 0}, {4, 1, 4});
    SceneObject& box = DynamicBox("Box", {0, 0.5f, 0});
    e.RunSeconds(4, kDt);
    // Sleep is a precondition: a body still awake would fall anyway and prove nothing about
    // waking.
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    shelf.SetActive(false);
    e.RunSeconds(0.5, kDt);
    // The box rested with its centre at 0.5. Half a second of free fall is about 1.2 units, which
    // brings it to roughly -0.7.
    EXPECT_LT(box.transform().position().y, -0.5f);
}

TEST(ContactHooks, AStaticColliderMovedByCodeIsWhereItsTransformSays) {
    Engine e;
    SceneObject& wall = StaticBox("Wall", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    // No frame runs in this test, so each cast has to pick up the change made just before it. The
    // first near face is at 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    wall.transform().SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Stretched to a depth of 3, the wall has its near face at 8 - 1.5 = 6.5.
    wall.transform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    wall.GetComponent<BoxCollider>()->center = {0, 0, -1};  // scaled with the object: 3 units
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The offset of -1 becomes -3 under the scale, so the box is centred at 5 and its near face is
    // at 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}
