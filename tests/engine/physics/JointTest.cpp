// Hinge and fixed joints on the real physics world: a pendulum keeps time, a limit holds, a motor
// turns, a fixed joint holds what it can and lets go of what it cannot, and a restart mends it.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "engine/assets/ClonePool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Points the asset root at the physics fixtures. The restart case needs it to load a template; the
// other cases build their objects in code and use a plain Engine.
Engine::Options Fixtures() {
    Engine::Options o;
    o.assets = std::string(TS_TEST_FIXTURES) + "/physics";
    return o;
}

// Degrees the object has turned about z.
float TurnZ(const SceneObject& o) {
    // A turn by a about z has w = cos(a/2) and z = sin(a/2), so twice atan2(z, w) gives a back:
    // for -30 degrees, z is -0.259 and w is 0.966. The result is meaningful only while the object
    // turns about z alone.
    const glm::quat q = o.transform().rotation();
    return glm::degrees(2 * std::atan2(q.z, q.w));
}

// One physics step a frame.
void Steps(Engine& e, int n) { e.RunFrames(n, Time::fixedDeltaTime()); }

// The joint sits at the middle of the weight's top face, at y = 4.5. A null body ties the weight
// to the world, and a break force of 0 means that it never breaks.
SceneObject& HangingWeight(float mass, float breakForce, Rigidbody* to) {
    SceneObject& w = DynamicBox("Weight", {0, 4, 0}, mass);
    auto& j = w.AddComponent<FixedJoint>();
    j.anchor = {0, 0.5f, 0};
    j.breakForce = breakForce;
    j.connectedBody = to;
    return w;
}

// Kinematic, so it bears the load without moving, yet still has a body for a joint to connect to.
// Its underside is at 4.9, clear of the weight's top at 4.5, so only the joint holds the weight.
SceneObject& Ceiling() {
    SceneObject& c = SceneObject::Create("Ceiling");
    c.transform().SetPosition({0, 5, 0});
    c.AddComponent<Rigidbody>().isKinematic = true;
    c.AddComponent<BoxCollider>().size = {2, 0.2f, 1};
    return c;
}

// One scenario with the words that describe it. The function must return void because the ASSERT
// macros leave it with a plain return.
struct JointCase {
    const char* what;
    std::function<void()> run;
};
// Google Test finds this overload through the argument's type and prints the description instead
// of the raw bytes.
void PrintTo(const JointCase& c, std::ostream* os) { *os << c.what; }

const JointCase kCases[] = {
    {"a pendulum swings with the period of its length",
     [] {
         Engine e;
         // The formula used below holds for small swings. At 5 degrees the true period is only
         // about 0.05 % longer, far inside the 2 % allowed.
         const float len = 1.5f, start = glm::radians(5.0f);
         const glm::vec3 pivot(0, 6, 0);
         // A radius of 0.02 against a length of 1.5 makes the bob nearly a point mass, as the
         // formula assumes.
         SceneObject& bob = Ball("Bob", pivot + len * glm::vec3(std::sin(start), -std::cos(start), 0), 0.02f);
         // On a hinge the bob turns as it swings, so angular drag would damp the swing.
         bob.GetComponent<Rigidbody>()->angularDrag = 0;
         auto& hinge = bob.AddComponent<HingeJoint>();
         // The anchor is local to the bob. The plain difference of world positions is right only
         // because the bob is neither rotated nor scaled yet.
         hinge.anchor = pivot - bob.transform().position();
         std::vector<double> crossings;  // upward crossings of the vertical, interpolated
         float lastX = bob.transform().position().x;
         double t = 0, lastT = 0;
         while (t < 12) {
             Steps(e, 1);
             t = Time::fixedTime();
             const double dt = t - lastT;
             lastT = t;
             const float x = bob.transform().position().x;
             // The crossing is placed on the straight line between the two samples. With lastX =
             // -0.01, x = 0.03 and dt = 0.02, it lies 0.02 * 0.03 / 0.04 = 0.015 s before t.
             if (lastX < 0 && x >= 0) crossings.push_back(t - dt * x / (x - lastX));
             lastX = x;
         }
         ASSERT_GE(crossings.size(), 4u);
         // Crossings in one direction are a full period apart, so n of them enclose n - 1 periods.
         // The expected period is about 2.46 s, which gives five crossings in 12 s.
         const double period = (crossings.back() - crossings.front()) / double(crossings.size() - 1);
         const double expected = 2 * glm::pi<double>() * std::sqrt(len / 9.81);
         EXPECT_NEAR(period / expected, 1.0, 0.02) << "period " << period << " s";
         // It stays on its circle.
         EXPECT_NEAR(glm::length(bob.transform().position() - pivot), len, 0.01f);
     }},
    {"a hinged lid falls to its limit and no further",
     [] {
         Engine e;
         SceneObject& lid = DynamicBox("Lid", {1, 3, 0}, 1);
         // The lid is now 2 wide around x = 1, so its left edge is at x = 0. The anchor at -0.5 is
         // scaled to -1 and falls on that edge.
         lid.transform().SetLocalScale({2, 0.1f, 1});
         auto& hinge = lid.AddComponent<HingeJoint>();
         hinge.anchor = {-0.5f, 0, 0};  // its left edge (local, scaled)
         hinge.useLimits = true;
         hinge.minAngle = -30;
         hinge.maxAngle = 45;
         // Gravity pulls the free right side down, which is a negative turn. The lowest angle is
         // kept over the whole run because the final angle alone would hide an overshoot that
         // swung back.
         float lowest = 0;
         for (int i = 0; i < 150; ++i) {
             Steps(e, 1);
             lowest = std::min(lowest, TurnZ(lid));
         }
         EXPECT_GT(lowest, -32.f);              // never past the limit
         EXPECT_NEAR(TurnZ(lid), -30.f, 1.5f);  // but it did fall onto it
         EXPECT_NEAR(hinge.angle(), TurnZ(lid), 0.5f);
         EXPECT_NEAR(lid.transform().TransformPoint({-0.5f, 0, 0}).x, 0.f, 0.01f);  // turned about its edge
     }},
    {"a motor turns a wheel at its speed, counter-clockwise for a positive one",
     [] {
         Engine e;
         SceneObject& wheel = Ball("Wheel", {0, 2, 0}, 0.5f, false);
         auto& hinge = wheel.AddComponent<HingeJoint>();
         hinge.useMotor = true;
         hinge.motorSpeed = 90;
         hinge.motorForce = 20;
         // One second of steps, so 90 degrees a second should give about 90 degrees of turn. The
         // wide tolerance on the angle leaves room for the motor to get up to speed.
         Steps(e, int(1.0 / Time::fixedDeltaTime()));
         EXPECT_NEAR(wheel.GetComponent<Rigidbody>()->angularVelocity().z, glm::radians(90.f), 0.05f);
         EXPECT_NEAR(TurnZ(wheel), 90.f, 10.f);
         EXPECT_NEAR(glm::length(wheel.transform().position() - glm::vec3(0, 2, 0)), 0.f, 1e-3f);
     }},
    {"a fixed joint holds a light weight to its ceiling",
     [] {
         Engine e;
         SceneObject& ceiling = Ceiling();
         // Two kilograms pull with about 19.6 N, well under the 50 N limit.
         SceneObject& w = HangingWeight(2, 50, ceiling.GetComponent<Rigidbody>());
         int breaks = 0;
         w.GetComponent<FixedJoint>()->OnBreak([&](Joint&) { ++breaks; });
         Steps(e, 100);
         EXPECT_EQ(breaks, 0);
         EXPECT_TRUE(w.GetComponent<FixedJoint>()->holding());
         EXPECT_NEAR(w.transform().position().y, 4.f, 0.02f);
         EXPECT_NEAR(glm::length(w.GetComponent<FixedJoint>()->lastForce()), 2 * 9.81f, 1.f);
     }},
    {"a fixed joint breaks under a heavy weight and stays broken",
     [] {
         Engine e;
         SceneObject& ceiling = Ceiling();
         // Ten kilograms pull with about 98 N, nearly twice the limit.
         SceneObject& w = HangingWeight(10, 50, ceiling.GetComponent<Rigidbody>());
         auto& joint = *w.GetComponent<FixedJoint>();
         int breaks = 0;
         // The listener checks that the joint already counts as broken when it is told, so
         // listeners can rely on that state.
         joint.OnBreak([&](Joint& j) {
             ++breaks;
             EXPECT_EQ(&j, &joint);
             EXPECT_TRUE(j.broken());
         });
         Steps(e, 3);
         EXPECT_EQ(breaks, 1);
         EXPECT_TRUE(joint.broken());
         Steps(e, 50);
         EXPECT_EQ(breaks, 1);
         EXPECT_FALSE(joint.holding());
         EXPECT_LT(w.transform().position().y, 2.f);  // it fell
     }},
    {"a fixed joint to the world holds, and one that never breaks holds a heavy weight",
     [] {
         Engine e;
         // About 981 N hang on this joint, so treating a break force of 0 as a real limit would
         // drop the weight at once.
         SceneObject& w = HangingWeight(100, 0, nullptr);
         Steps(e, 100);
         EXPECT_FALSE(w.GetComponent<FixedJoint>()->broken());
         EXPECT_NEAR(w.transform().position().y, 4.f, 0.02f);
     }},
    {"a restart in place brings a broken joint back as new",
     [] {
         Engine e(Fixtures());
         ClonePool& pool = ClonePool::For(Resources::Load<Template>("LatchedWeight"));
         SceneObject& latch = pool.Take();
         SceneObject& w = *latch.FindChild("Weight");
         auto* joint = w.GetComponent<FixedJoint>();
         int breaks = 0;
         joint->OnBreak([&](Joint&) { ++breaks; });
         Steps(e, 20);
         ASSERT_TRUE(joint->holding());  // 2 kg hold on a 50 N joint
         w.GetComponent<Rigidbody>()->AddForce({0, -1000, 0});
         Steps(e, 2);
         ASSERT_TRUE(joint->broken());
         Steps(e, 30);
         // The weight must have visibly fallen, so that the restart has a position to restore as
         // well as a joint.
         ASSERT_LT(w.transform().position().y, 3.5f);

         ASSERT_TRUE(pool.Restart(latch));
         // Looked up afresh, because a restart may put other objects in place of the old ones.
         SceneObject& w2 = *latch.FindChild("Weight");
         auto* joint2 = w2.GetComponent<FixedJoint>();
         EXPECT_FALSE(joint2->broken());
         Steps(e, 100);
         EXPECT_TRUE(joint2->holding());
         EXPECT_NEAR(w2.transform().position().y, 4.f, 0.02f);
         // The restart and the steps after it must not fire the listener; the only break so far is
         // the first.
         EXPECT_EQ(breaks, 1);
         // Broken again, it tells its listeners again.
         w2.GetComponent<Rigidbody>()->AddForce({0, -1000, 0});
         Steps(e, 2);
         EXPECT_TRUE(joint2->broken());
         // If the restart kept the joint object, its listener is still attached and counts a
         // second break. If the joint was replaced, the listener belonged to the old one and the
         // count stays at 1.
         EXPECT_EQ(breaks, joint2 == joint ? 2 : 1);
     }},
};

class JointTest : public ::testing::TestWithParam<JointCase> {};

TEST_P(JointTest, Behaves) { GetParam().run(); }

// Turns each entry of the table into a test of its own, so one failing case does not stop the
// others.
INSTANTIATE_TEST_SUITE_P(Cases, JointTest, ::testing::ValuesIn(kCases));

}  // namespace
