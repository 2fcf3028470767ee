// A pooled clone's body and colliders keep their Bullet objects for the clone's next life; that
// life plays exactly as a new clone's does, whatever the last one did to them.
#include <cctype>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ClonePool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Something done to a clone during its first life that must leave no trace in its second.
struct FirstLife {
    const char* what;
    std::function<void(SceneObject&)> change;
};
// Lets Google Test print the description for a failing parameter.
void PrintTo(const FirstLife& l, std::ostream* os) { *os << l.what; }

// Dropped from a height and tilted by 0.4 radians, about 23 degrees, so that the clone lands
// unevenly and tumbles. A tumbling fall magnifies small differences in the starting state.
const glm::vec3 kDrop(0.3f, 3, 0);
const glm::quat kTilt = glm::angleAxis(0.4f, glm::vec3(0, 0, 1));

Engine::Options Physics() {
    Engine::Options o;
    o.assets = std::string(TS_TEST_FIXTURES) + "/physics";
    return o;
}

// The tumbler's pose and the body's speeds, exactly, after it fell onto the floor and rolled.
std::vector<std::string> Fall(Engine& e, SceneObject& t) {
    // At 60 frames a second this is 2.5 s of simulation. Both lives must run the same number of
    // frames of the same length to be comparable.
    e.RunFrames(150, 1.0 / 60.0);
    std::vector<std::string> out;
    t.ForEachInHierarchy([&](SceneObject& o) {
        const glm::vec3 p = o.transform().position();
        const glm::quat r = o.transform().rotation();
        char line[256];
        // %a writes a float in hexadecimal without rounding, so comparing the lines as text
        // detects a difference even in the last bit.
        std::snprintf(line, sizeof line, "%s %a %a %a %a %a %a %a", o.name().c_str(), p.x, p.y, p.z, r.w, r.x, r.y, r.z);
        out.push_back(line);
    });
    const Rigidbody* rb = t.GetComponent<Rigidbody>();
    // Speeds are compared too, because two bodies may pass through the same pose while moving
    // differently.
    const glm::vec3 v = rb->velocity(), w = rb->angularVelocity();
    char line[256];
    std::snprintf(line, sizeof line, "speeds %a %a %a %a %a %a", v.x, v.y, v.z, w.x, w.y, w.z);
    out.push_back(line);
    return out;
}

}  // namespace

class PooledBodyTest : public ::testing::TestWithParam<FirstLife> {};

TEST_P(PooledBodyTest, ATakenAgainCloneFallsExactlyAsANewOne) {
    std::vector<std::string> fresh, reused;
    {
        // Each life gets an Engine in its own scope. The first is gone before the second starts,
        // so both begin from a new world with the same floor.
        Engine e(Physics());
        StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        ClonePool& pool = ClonePool::For(Resources::Load<Template>("Tumbler"));
        fresh = Fall(e, pool.Take(kDrop, kTilt));
    }
    {
        Engine e(Physics());
        StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
        ClonePool& pool = ClonePool::For(Resources::Load<Template>("Tumbler"));
        SceneObject& first = pool.Take(kDrop, kTilt);
        // The frames before the second take add up to 30 + 35 + 1 = 66, or 1.1 s. With a fixed
        // step of 0.02 s that is exactly 55 steps, leaving no remainder to shift the steps of the
        // second fall.
        e.RunFrames(30, 1.0 / 60.0);
        GetParam().change(first);
        // Gives the change time to act on the simulation before the clone is returned.
        e.RunFrames(35, 1.0 / 60.0);
        Destroy(first);
        e.RunFrames(1, 1.0 / 60.0);  // 66 frames: the fixed steps fall where they fell for the new one
        // Destroying a pooled clone hands it back to its pool during the next frame. Without a
        // ready clone, the take below would test a new one instead of a reused one.
        ASSERT_EQ(pool.ready(), 1u);
        SceneObject& again = pool.Take(kDrop, kTilt);
        EXPECT_EQ(&again, &first);  // the same memory, Bullet objects and all
        reused = Fall(e, again);
    }
    // Equal sizes are required first, since the loop indexes both lists by the length of one.
    ASSERT_EQ(reused.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(reused[i], fresh[i]) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Lives, PooledBodyTest,
    ::testing::Values(FirstLife{"fell and rolled", [](SceneObject&) {}},
                      // Resized in place: the next life's box is made anew at the template's size.
                      FirstLife{"box grown",
                                [](SceneObject& t) {
                                    t.GetComponent<BoxCollider>()->size = {2, 1, 1};
                                }},
                      FirstLife{"knob shrunk",
                                [](SceneObject& t) { t.FindChild("Knob")->GetComponent<SphereCollider>()->radius = 0.1f; }},
                      FirstLife{"put to sleep", [](SceneObject& t) { t.GetComponent<Rigidbody>()->Sleep(); }},
                      FirstLife{"made kinematic, heavier",
                                [](SceneObject& t) {
                                    auto* rb = t.GetComponent<Rigidbody>();
                                    // Left over, this would keep the next life hanging in the air,
                                    // and the mass would change how it is pushed about.
                                    rb->isKinematic = true;
                                    rb->mass = 9;
                                }},
                      FirstLife{"knob collider disabled",
                                [](SceneObject& t) { t.FindChild("Knob")->GetComponent<SphereCollider>()->SetEnabled(false); }},
                      FirstLife{"pushed and spun",
                                [](SceneObject& t) {
                                    auto* rb = t.GetComponent<Rigidbody>();
                                    // Both impulses change the body's speeds, which the next life
                                    // must not inherit.
                                    rb->AddForce({40, 60, 0}, ForceMode::Impulse);
                                    rb->AddTorque({0, 0, 9}, ForceMode::Impulse);
                                }}),
    [](const ::testing::TestParamInfo<FirstLife>& i) {
        // Google Test allows only letters, digits and underscores in a parameter name, so other
        // characters are replaced: "made kinematic, heavier" becomes "made_kinematic__heavier".
        // The cast is needed because isalnum is undefined for negative char values.
        std::string n;
        for (const char* c = i.param.what; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });
