// A world where nothing moves is cheap to look at: world poses are kept between reads and the
// physics sync skips the chains of transforms. These check that every change still shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// The leaf's world values worked out from the local values alone, in the order the transforms
// compose them.
std::vector<const Transform*> RootToLeaf(const Transform& t) {
    // Each parent goes in at the front, so the list runs from the root down to t. It holds at
    // least t itself, which is why the callers may use front() unchecked.
    std::vector<const Transform*> chain;
    for (const Transform* x = &t; x; x = x->parent()) chain.insert(chain.begin(), x);
    return chain;
}

// Composes ((root * mid) * leaf) from the left. The order matters twice: matrix products do not
// commute, and the tests compare floats exactly, so even another grouping of the same product
// could differ in the last bits.
glm::mat4 ChainMatrix(const Transform& t) {
    const auto chain = RootToLeaf(t);
    glm::mat4 m = chain.front()->localMatrix();
    for (size_t i = 1; i < chain.size(); ++i) m = m * chain[i]->localMatrix();
    return m;
}

// Same left-to-right order as ChainMatrix, with rotations alone, so scale in the chain has no part
// in it.
glm::quat ChainRotation(const Transform& t) {
    const auto chain = RootToLeaf(t);
    glm::quat q = chain.front()->localRotation();
    for (size_t i = 1; i < chain.size(); ++i) q = q * chain[i]->localRotation();
    return q;
}

// Three nested objects and a separate one to move them under. The members are references, so the
// objects do not go away with this struct. Mid's scale of 2 and the turns at several levels make a
// wrong or skipped level show in the leaf's values.
struct Chain {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& mid = SceneObject::Create("Mid");
    SceneObject& leaf = SceneObject::Create("Leaf");
    SceneObject& other = SceneObject::Create("Other");
    Chain() {
        mid.transform().SetParent(&root.transform(), false);
        leaf.transform().SetParent(&mid.transform(), false);
        root.transform().SetLocalPosition({1, 2, 3});
        root.transform().SetLocalEulerAngles({0, 30, 0});
        mid.transform().SetLocalPosition({0, 1, 0});
        mid.transform().SetLocalScale({2, 2, 2});
        leaf.transform().SetLocalPosition({0.5f, 0, 0});
        leaf.transform().SetLocalEulerAngles({0, 0, 45});
        other.transform().SetLocalPosition({-4, 0, 0});
        other.transform().SetLocalEulerAngles({90, 0, 0});
    }
};

}  // namespace

TEST(StillWorld, WorldValuesReadBeforeAChangeFollowTheChange) {
    // Each entry is run on a new engine and chain, so the changes do not add up. Changes at the
    // root have to reach the leaf through two levels, which a kept value at the leaf could hide.
    const std::vector<std::pair<std::string, std::function<void(Chain&)>>> changes = {
        {"root moved",
         [](Chain& c) {
             c.root.transform().SetLocalPosition({5, 0, 0});
         }},
        {"root turned",
         [](Chain& c) {
             c.root.transform().SetLocalEulerAngles({10, 0, 0});
         }},
        {"mid scaled",
         [](Chain& c) {
             c.mid.transform().SetLocalScale({1, 3, 1});
         }},
        {"leaf moved",
         [](Chain& c) {
             c.leaf.transform().SetLocalPosition({0, 0, 2});
         }},
        {"mid moved to another parent, local values kept",
         [](Chain& c) { c.mid.transform().SetParent(&c.other.transform(), false); }},
        {"leaf made a root, local values kept", [](Chain& c) { c.leaf.transform().SetParent(nullptr, false); }},
        {"mid moved to another parent, world pose kept",
         [](Chain& c) { c.mid.transform().SetParent(&c.other.transform(), true); }},
    };
    for (const auto& [what, change] : changes) {
        Engine e;
        Chain c;
        const Transform& leaf = c.leaf.transform();
        // Read first, so that the values are kept.
        (void)leaf.position();
        (void)leaf.rotation();
        (void)leaf.localToWorldMatrix();
        // The reference to the leaf was taken before this, so the reads below ask the same
        // transform that has already been read once.
        change(c);
        // The expected matrix is worked out after the change, from local values as they are now.
        // For the move that keeps the world pose, this checks that the kept values agree with the
        // new local ones, not that the pose itself stayed.
        EXPECT_EQ(leaf.localToWorldMatrix(), ChainMatrix(leaf)) << what;
        EXPECT_EQ(leaf.rotation(), ChainRotation(leaf)) << what;
        // glm stores matrices by column, and the fourth column of a transform is its translation.
        EXPECT_EQ(leaf.position(), glm::vec3(ChainMatrix(leaf)[3])) << what;
    }
}

TEST(StillWorld, ColliderFieldsChangedWhileNothingMovesApplyBeforeTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(BoxCollider&)> change;
    };
    const std::vector<Case> cases = {
        {"the floor narrowed from under the ball",
         [](BoxCollider& b) {
             // The floor now ends at x 0.5, while the ball covers x 1 to 2.
             b.size = {1, 1, 4};
         }},
        {"the floor's centre moved away",
         [](BoxCollider& b) {
             // The box, still 6 wide, now spans x from -13 to -7.
             b.center = {-10, 0, 0};
         }},
        {"the floor made a trigger", [](BoxCollider& b) { b.isTrigger = true; }},
    };
    for (const Case& c : cases) {
        Engine e;
        SceneObject& floor = SceneObject::Create("Floor");
        auto& box = floor.AddComponent<BoxCollider>();
        box.size = {6, 1, 4};
        SceneObject& ball = SceneObject::Create("Ball");
        ball.transform().SetPosition({1.5f, 1.5f, 0});
        auto& body = ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>().radius = 0.5f;
        e.RunSeconds(4);
        // Sleep is a precondition: the case is about a body that has to be woken when its support
        // goes.
        ASSERT_TRUE(body.IsSleeping()) << c.what;
        // The scene stands still: no transform changes from frame to frame.
        const std::uint64_t still = Transform::Changes();
        e.RunFrames(10);
        ASSERT_EQ(Transform::Changes(), still) << c.what;
        const float resting = ball.transform().position().y;
        c.change(box);
        e.RunSeconds(1);
        // A drop of more than one unit is far beyond what settling on the floor could explain.
        EXPECT_LT(ball.transform().position().y, resting - 1) << c.what << ": the ball should have fallen";
    }
}
