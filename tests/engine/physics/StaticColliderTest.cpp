#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {
constexpr double kDt = 1.0 / 60.0;

// The Bullet object that stands for a collider of its own (static or trigger).
const btCollisionObject* NativeOf(Engine& e, const Collider& c) {
    auto& all = e.Module<PhysicsWorld>().native().getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
        if (all[i]->getUserPointer() == &c) return all[i];
    return nullptr;
}

bool HitsAt(float x, const SceneObject& expected) {
    RaycastHit hit;
    return Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit) && &hit.collider->gameObject() == &expected;
}

// A few bodies tumbling onto static boxes, some tapped away on the way: every pose, byte for byte.
std::vector<SceneObject*> BuildHeap() {
    std::vector<SceneObject*> all;
    all.push_back(&StaticBox("Floor", {0, 0, 0}, {12, 1, 12}));
    for (int i = 0; i < 8; ++i) {
        all.push_back(
            &StaticBox("Ledge" + std::to_string(i), {-4.0f + 1.1f * i, 1.5f + 0.4f * (i % 3), 0.2f * (i % 2)}, {1, 0.2f, 2}));
        all.back()->transform().SetRotation(glm::angleAxis(0.3f * (i % 3 - 1), glm::vec3(0, 0, 1)));
    }
    for (int i = 0; i < 16; ++i)
        all.push_back(&DynamicBox("Box" + std::to_string(i), {-4.2f + 0.55f * i, 3.0f + 0.9f * (i % 4), 0.1f * (i % 3)}));
    all.push_back(&Ball("Ball", {-2.2f, 6, 0}));
    return all;
}

std::string Poses(const std::vector<SceneObject*>& objects) {
    std::string out;
    for (const SceneObject* o : objects) {
        const glm::vec3 p = o->transform().position();
        const glm::quat q = o->transform().rotation();
        out.append(reinterpret_cast<const char*>(&p), sizeof p).append(reinterpret_cast<const char*>(&q), sizeof q);
    }
    return out;
}
}  // namespace

// Bullet's own addRigidBody puts a static body to sleep: its box is not refreshed and its pairs
// with sleeping bodies are not looked at again. A trigger stays awake to notice what rests in it.
TEST(StaticCollider, SleepsInTheWorldWhileATriggerStaysAwake) {
    Engine e;
    SceneObject& floor = StaticBox("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject& zone = StaticBox("Zone", {0, 2, 0}, {1, 1, 1});
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    e.RunFrames(2, kDt);
    const btCollisionObject* f = NativeOf(e, *floor.GetComponent<BoxCollider>());
    const btCollisionObject* z = NativeOf(e, *zone.GetComponent<BoxCollider>());
    ASSERT_TRUE(f && z);
    EXPECT_EQ(f->getActivationState(), ISLAND_SLEEPING);
    EXPECT_TRUE(z->isActive());
}

// The step refreshes the boxes of what is awake only: whatever code moves, static or asleep, is
// found and felt at its new place at once.
TEST(StaticCollider, MovedByCodeIsFoundAndFeltAtItsNewPlace) {
    Engine e;
    StaticBox("Floor", {0, 0, 0}, {20, 1, 4});
    SceneObject& shelf = StaticBox("Shelf", {0, 3, 0}, {2, 0.2f, 2});
    SceneObject& box = DynamicBox("Box", {0, 4, 0});
    e.RunSeconds(4, kDt);
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    ASSERT_TRUE(body.IsSleeping());
    ASSERT_TRUE(HitsAt(0, box));

    // The sleeping box carried aside by code: a ray finds it there, not where it slept.
    box.transform().SetPosition({5, 3.7f, 0});
    EXPECT_TRUE(HitsAt(5, box));
    EXPECT_TRUE(HitsAt(0, shelf));
    e.RunSeconds(3, kDt);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.05f) << "it fell to the floor from there";

    // The static shelf moved under the box: it stops it there and is found there.
    box.transform().SetPosition({-5, 4, 0});
    shelf.transform().SetPosition({-5, 3, 0});
    EXPECT_TRUE(HitsAt(-5, box));
    e.RunSeconds(3, kDt);
    EXPECT_NEAR(box.transform().position().y, 3.6f, 0.05f) << "it rests on the shelf at its new place";
    EXPECT_FALSE(HitsAt(0, shelf));

    // Moved away from under the sleeping box, the shelf wakes it and it falls.
    ASSERT_TRUE(body.IsSleeping());
    shelf.transform().SetPosition({-8, 3, 0});
    e.RunSeconds(3, kDt);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.05f);
}

// The broadphase's trees are not reshaped every step, so a world's history could steer the order
// in which it meets pairs: a world emptied and filled again plays as a new one, byte for byte.
TEST(StaticCollider, AWorldEmptiedAndFilledAgainPlaysAsANewOne) {
    std::string fresh;
    {
        Engine e;
        const auto objects = BuildHeap();
        e.RunSeconds(3, kDt);
        fresh = Poses(objects);
    }
    Engine e;
    for (int round = 0; round < 2; ++round) {
        const auto objects = BuildHeap();
        e.RunSeconds(1.5, kDt);
        Destroy(*objects[3]);  // a ledge and a box taken out in play
        Destroy(*objects[12]);
        e.RunSeconds(1.5, kDt);
        for (SceneObject* o : objects)
            if (o != objects[3] && o != objects[12]) Destroy(*o);
        e.RunFrames(1, kDt);
    }
    const auto objects = BuildHeap();
    e.RunSeconds(3, kDt);
    EXPECT_TRUE(Poses(objects) == fresh);
}

// A world wholly asleep is not looked at again step after step: its contacts stay as they were,
// with no event, until something wakes; then they end as usual.
TEST(StaticCollider, AWorldAllAsleepKeepsItsContactsUntilSomethingMoves) {
    Engine e;
    SceneObject& floor = StaticBox("Floor", {0, 0, 0}, {10, 1, 10});
    SceneObject& box = DynamicBox("Box", {0, 1.2f, 0});
    auto& heard = box.AddComponent<Recorder>();
    e.RunSeconds(4, kDt);
    ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_EQ(heard.Count("enter"), 1);
    e.RunSeconds(2, kDt);
    EXPECT_EQ(heard.Count("enter"), 1);
    EXPECT_EQ(heard.Count("exit"), 0);
    floor.transform().SetPosition({0, -3, 0});  // the floor drops away: the box wakes and falls
    e.RunSeconds(0.3, kDt);
    EXPECT_EQ(heard.Count("exit"), 1);
    EXPECT_LT(box.transform().position().y, 1.0f);
    e.RunSeconds(2, kDt);
    EXPECT_EQ(heard.Count("enter"), 2) << "and lands on it again";
}
