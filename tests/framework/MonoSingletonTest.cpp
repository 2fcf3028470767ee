/*
 * Checks how a MonoSingleton finds, makes and initialises its one instance. The instance can come
 * from the component's own creation hook, from a search by the accessor, or from a temporary
 * object made with a warning when the search finds nothing. Solo counts its Init calls, and
 * whichever way it is reached that count must end at one. The captured log tells whether a
 * temporary object was made.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/Utility/MonoSingleton.h"
#include "framework/Utility/SceneSearch.h"
#include "tests/framework/FrameworkFixture.h"

namespace singleton_test {

struct Solo : Framework::Utility::MonoSingleton<Solo> {
    int inits = 0;
    void Init() override { ++inits; }
};

// Asks for the instance from its own creation hook, before a Solo beside it has had its own.
struct Asker : engine::Behaviour {
    Solo* got = nullptr;
    void Awake() override { got = Solo::instance(); }
};

}  // namespace singleton_test

namespace {

using singleton_test::Asker;
using singleton_test::Solo;

const std::string kWarning = "No instance of singleton_test.Solo, a temporary one is created.";

// Counts by searching the scenes and not through the accessor, which would itself create an
// instance when there is none.
int CountSolos() { return static_cast<int>(Framework::Utility::SceneSearch::FindObjectsOfType<Solo>().size()); }

struct MonoSingletonTest : FrameworkFixture {};

TEST_F(MonoSingletonTest, WithoutAnInstanceOneTemporaryObjectIsMadeAndInitialisedOnce) {
    Solo* s = Solo::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Solo::instance(), s);
    EXPECT_EQ(engine::Log::Count(kWarning), 1);
    EXPECT_TRUE(Solo::isTemporaryInstance());
    EXPECT_EQ(s->gameObject().name(), "Temp Instance of singleton_test.Solo");
    EXPECT_EQ(s->inits, 1);
    EXPECT_EQ(CountSolos(), 1);
    EXPECT_EQ(s->gameObject().scene(), &e.persistentScene());  // kept across scene loads
}

TEST_F(MonoSingletonTest, AnExistingInstanceIsFoundTakenInItsCreationHookAndKeptAcrossLoads) {
    auto& s = engine::SceneObject::Create("Solo").AddComponent<Solo>();
    EXPECT_EQ(s.inits, 1);
    EXPECT_EQ(Solo::instance(), &s);
    EXPECT_EQ(s.inits, 1);
    EXPECT_FALSE(Solo::isTemporaryInstance());
    EXPECT_EQ(engine::Log::Count(kWarning), 0);
    // Loading in Single mode replaces the scenes loaded before, so the instance is still there
    // only if its object was kept out of them.
    engine::SceneManager::Get().LoadNow("Empty", engine::LoadSceneMode::Single);
    EXPECT_EQ(Solo::instance(), &s);
}

TEST_F(MonoSingletonTest, ASecondComponentRemovesItselfAndLeavesItsObject) {
    auto& first = engine::SceneObject::Create("First").AddComponent<Solo>();
    engine::SceneObject& other = engine::SceneObject::Create("Second");
    auto& second = other.AddComponent<Solo>();
    EXPECT_EQ(second.inits, 0);
    // The surplus component is still attached until a frame has run; only then can its absence be
    // checked. Its object stays.
    e.Frame(1.0 / 60);
    EXPECT_EQ(other.GetComponent<Solo>(), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("Second"), &other);
    EXPECT_EQ(Solo::instance(), &first);
    EXPECT_EQ(first.inits, 1);
}

TEST_F(MonoSingletonTest, AfterQuitTheAccessorSearchesAgainWithoutASecondInit) {
    auto& s = engine::SceneObject::Create("Solo").AddComponent<Solo>();
    e.Frame(1.0 / 60);  // started, so the quit hook reaches it
    e.Quit();
    // Empties the log so that the warning count below covers only the accessor call after the
    // quit.
    engine::Log::ClearCaptured();
    EXPECT_EQ(Solo::instance(), &s);  // found again by the search
    EXPECT_EQ(s.inits, 1);
    EXPECT_EQ(engine::Log::Count(kWarning), 0);
}

TEST_F(MonoSingletonTest, AnInstanceFoundBeforeItsCreationHookIsInitialisedByTheAccessorAndStaysInItsScene) {
    engine::SceneObject& o = engine::SceneObject::Create("Both");
    // Both components are added while the object is inactive, so activation runs Asker's hook
    // first, at a time when Solo is attached but has not had its own.
    o.SetActive(false);
    auto& asker = o.AddComponent<Asker>();
    auto& solo = o.AddComponent<Solo>();
    o.SetActive(true);
    EXPECT_EQ(asker.got, &solo);
    // The accessor already initialised Solo for Asker, so Solo's own hook, which runs afterwards,
    // must not call Init again.
    EXPECT_EQ(solo.inits, 1);
    EXPECT_NE(o.scene(), &e.persistentScene());
    EXPECT_EQ(engine::Log::Count(kWarning), 0);
}

TEST_F(MonoSingletonTest, EachRunStartsWithoutAnInstance) {
    { Solo::instance(); }
    // A second engine starts while the first still holds its instance. The accessor must not hand
    // that one out: it warns again and returns a Solo whose Init has run once.
    engine::Engine next{engine::Engine::Options{.assets = TS_TEST_FIXTURES "/framework"}};
    engine::Log::ClearCaptured();
    Solo* s = Solo::instance();
    EXPECT_EQ(s->inits, 1);
    EXPECT_EQ(engine::Log::Count(kWarning), 1);
}

}  // namespace
