/*
 * Pins down what the static helpers on Extensions return: clamped arithmetic, remainder tests,
 * alpha changes, explosion force, random and weighted picks, and lookups among scene objects and
 * components. The arithmetic, colour and force tests work on plain values, while the random and
 * scene tests run on FrameworkFixture, which holds an engine. No seed is set here, so random
 * results are checked by properties that hold for each draw, by chances at the ends of the range,
 * or by counts within a tolerance.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/Utility/Extensions.h"
#include "tests/framework/FrameworkFixture.h"

using Framework::Interfaces::IRandom;
using Framework::Utility::Extensions;

namespace {

// The weight is relative, not a share of one: weights 1, 0 and 3 sum to 4 and give chances of 1/4,
// 0 and 3/4.
struct Weighted : IRandom {
    explicit Weighted(float w) : weight(w) {}
    float weight;
    float returnChance() const override { return weight; }
};

// A public color member is all that SetAlpha needs from the object it is given.
struct Tinted {
    engine::Color color{0.2f, 0.4f, 0.6f, 1};
};

struct Marker : engine::Behaviour {};

TEST(Extensions, ClampedArithmetic) {
    // 8 + 5 = 13 is cut to the maximum, 10.
    EXPECT_EQ(Extensions::Plus(8, 5, 10), 10);
    EXPECT_EQ(Extensions::Plus(3, 5, 10), 8);
    // 3 - 5 = -2 is raised to the minimum, 0.
    EXPECT_EQ(Extensions::Minus(3, 5, 0), 0);
    EXPECT_EQ(Extensions::Minus(9, 5, 0), 4);
    // The third argument is only an upper bound, so the wrapped negative sum passes through
    // unchanged.
    EXPECT_EQ(Extensions::Plus(INT32_MAX, 1, 10), INT32_MIN);  // 32-bit wrap, then the clamp
    EXPECT_FLOAT_EQ(Extensions::Plus(0.5f, 0.75f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Extensions::Minus(0.5f, 0.25f, 0.0f), 0.25f);
}

TEST(Extensions, EveryIsAnExactRemainderTest) {
    EXPECT_TRUE(Extensions::Every(6, 3.0f));
    EXPECT_FALSE(Extensions::Every(7, 3.0f));
    EXPECT_TRUE(Extensions::Every(0, 3.0f));
    // Both 1.5 and 0.5 are exact in binary, so the remainder is exactly zero.
    EXPECT_TRUE(Extensions::Every(1.5f, 0.5f));
    EXPECT_FALSE(Extensions::Every(0.3f, 0.1f));  // not exact in binary
}

TEST(Extensions, SetAlphaKeepsTheColour) {
    Tinted r;
    Extensions::SetAlpha(r, 0.25f);
    EXPECT_EQ(r.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    // The overload that takes a colour returns it with the new alpha and leaves the object alone:
    // r keeps the 0.25 set above.
    EXPECT_EQ(Extensions::SetAlpha(r, engine::Color{1, 0, 0, 1}, 0.5f), (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(r.color.a, 0.25f);
}

TEST(Extensions, ExplosionForceFallsLinearlyToTheRadius) {
    const glm::vec3 centre(0, 0, 0);
    // Distance 3 lies outside the radius of 2, so there is no force rather than a negative one.
    EXPECT_EQ(Extensions::ExplosionForce2D({3, 0, 0}, 10, centre, 2), glm::vec2(0, 0));
    EXPECT_EQ(Extensions::ExplosionForce2D({1, 0, 0}, 10, centre, 2), glm::vec2(5, 0));
    // The force is 10 * (1 - 1/4) = 7.5 and points away from the centre, here down.
    EXPECT_EQ(Extensions::ExplosionForce2D({0, -1, 0}, 10, centre, 4), glm::vec2(0, -7.5f));
    EXPECT_EQ(Extensions::ExplosionForce2D({0, 0, 1}, 10, centre, 2), glm::vec2(0, 0));  // z counts in distance, gives no force
    // At the centre there is no direction to push in; the result must be zero, not NaN from
    // normalising a zero vector.
    EXPECT_EQ(Extensions::ExplosionForce2D(centre, 10, centre, 2), glm::vec2(0, 0));
}

struct ExtensionsRandomTest : FrameworkFixture {};

TEST_F(ExtensionsRandomTest, EmptyListsAreIndexErrors) {
    std::vector<int> none;
    std::vector<Weighted> noWeights;
    EXPECT_THROW(Extensions::Random(none), std::out_of_range);
    EXPECT_THROW(Extensions::RandomDequeue(none), std::out_of_range);
    EXPECT_THROW(Extensions::Select(noWeights), std::out_of_range);
    // Starts at a value other than -1, so the check below proves that Select wrote the index.
    int index = 5;
    std::vector<Weighted*> noPointers;
    EXPECT_EQ(Extensions::Select(noPointers, index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(ExtensionsRandomTest, BetweenComparesTheRandomValueWithTheChance) {
    int ones = 0, twos = 0;
    for (int i = 0; i < 500; ++i) {
        (Extensions::Between(0, 1, 2, 0.0f) == 1 ? ones : twos) += 1;
        EXPECT_EQ(Extensions::Between(0, 1, 2, 1.0f), 2);
        EXPECT_EQ(Extensions::Between(0, 1.5f, 2.5f, 1.0f), 2.5f);
        // The vector overload returns one of the two components, not a value between them.
        const float v = Extensions::Between(glm::vec2(3, 4));
        EXPECT_TRUE(v == 3 || v == 4);
    }
    EXPECT_EQ(ones, 500);  // 2 only for a random value of exactly 0
}

TEST_F(ExtensionsRandomTest, RandomPicksStayInsideAndRespectExclusions) {
    std::vector<int> vals{1, 2, 3, 4};
    // Leaves 3 as the only allowed value, which makes the pick certain.
    const int excluded[] = {1, 2, 4};
    std::array<int, 3> arr{7, 8, 9};
    for (int i = 0; i < 200; ++i) {
        EXPECT_NE(std::find(vals.begin(), vals.end(), Extensions::Random(vals)), vals.end());
        EXPECT_EQ(Extensions::Random(vals, excluded), 3);
        // The second argument is a value to avoid, not an index.
        EXPECT_NE(Extensions::RandomExcept(arr, 8), 8);
        EXPECT_NE(Extensions::RandomExcept(vals, 2), 2);
    }
    std::vector<std::string> three{"a", "b", "c"};
    // The strings differ from each other, so failing to find the taken one proves that the
    // returned element is the one removed.
    const std::string taken = Extensions::RandomDequeue(three);
    EXPECT_EQ(three.size(), 2u);
    EXPECT_EQ(std::find(three.begin(), three.end(), taken), three.end());
}

TEST_F(ExtensionsRandomTest, WeightedPicksFollowTheWeights) {
    std::vector<Weighted> vals{Weighted(1), Weighted(0), Weighted(3)};
    int counts[3] = {};
    const int n = 4000;
    // Select returns a reference into the vector, so subtracting data() from its address gives the
    // picked index.
    for (int i = 0; i < n; ++i) ++counts[&Extensions::Select(vals) - vals.data()];
    EXPECT_EQ(counts[1], 0);
    // The deviation is sqrt(4000 * 1/4 * 3/4), about 27.4, and it is the same for the 3/4 share
    // below.
    EXPECT_NEAR(counts[0], n / 4, 150);  // about 5.5 standard deviations
    EXPECT_NEAR(counts[2], 3 * n / 4, 150);

    Weighted none(0), some(2);
    std::vector<Weighted*> pointers{&none, &some};
    int index = -7;
    EXPECT_EQ(Extensions::Select(pointers, index), &some);
    EXPECT_EQ(index, 1);
    std::vector<std::unique_ptr<Weighted>> owned;
    owned.push_back(std::make_unique<Weighted>(0));
    owned.push_back(std::make_unique<Weighted>(2));
    // With owning pointers the result refers to the unique_ptr inside the vector, so ownership
    // stays there.
    EXPECT_EQ(&Extensions::Select(owned), &owned[1]);
}

TEST_F(ExtensionsRandomTest, AllZeroWeightsFallBackToTheFirstElementWithoutAnIndex) {
    std::vector<Weighted*> zero{new Weighted(0), new Weighted(0)};
    int index = 3;
    // An element comes back although the index is -1, so a caller can't use the index alone to
    // tell whether it got one.
    EXPECT_EQ(Extensions::Select(zero, index), zero[0]);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(Extensions::Select(zero), zero[0]);
    for (auto* w : zero) delete w;
}

TEST_F(ExtensionsRandomTest, FindDeepSearchesTheFirstChildsSubtreeFirst) {
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    auto add = [](engine::SceneObject& parent, const char* name) -> engine::SceneObject& {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.transform().SetParent(&parent.transform());
        return o;
    };
    engine::SceneObject& first = add(root, "First");
    engine::SceneObject& grandchild = add(first, "Target");
    // This one is nearer to the root, but the search goes depth first and meets the grandchild
    // under First before it.
    add(root, "Target");
    EXPECT_EQ(Extensions::FindDeep(root.transform(), "Target"), &grandchild.transform());
    // The starting transform is itself a candidate.
    EXPECT_EQ(Extensions::FindDeep(root.transform(), "Root"), &root.transform());
    EXPECT_EQ(Extensions::FindDeep(root.transform(), "target"), nullptr);
}

TEST_F(ExtensionsRandomTest, ComponentHelpers) {
    engine::SceneObject& root = engine::SceneObject::Create("Root");
    Marker& m = Extensions::AddGet<Marker>(root);
    // The second call finds the existing component through the transform instead of adding
    // another.
    EXPECT_EQ(&Extensions::AddGet<Marker>(root.transform()), &m);
    EXPECT_EQ(root.GetComponents<Marker>().size(), 1u);

    engine::SceneObject& a = engine::SceneObject::Create("a");
    a.transform().SetParent(&root.transform());
    engine::SceneObject& b = engine::SceneObject::Create("b");
    b.transform().SetParent(&a.transform());
    Marker& deep = b.AddComponent<Marker>();
    EXPECT_EQ(Extensions::Find<Marker>(root, "a/b"), &deep);
    // A path that exists but lacks the component gives null; a path with a missing object throws.
    EXPECT_EQ(Extensions::Find<Marker>(root, "a"), nullptr);
    EXPECT_THROW(Extensions::Find<Marker>(root, "a/c"), engine::Error);

    EXPECT_EQ(Extensions::GetAll<Marker>(root.transform()).size(), 2u);
    a.SetActive(false);
    // Switching off a also drops the marker on b, because b sits below it.
    EXPECT_EQ(Extensions::GetAll<Marker>(root.transform()), (std::vector<Marker*>{&m}));
}

}  // namespace
