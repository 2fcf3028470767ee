#include "engine/assets/ClonePool.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Common/DontDestroyOnLoad.h"
#include "framework/Utility/SceneSearch.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

struct Plain final : Framework::Common::BaseBehavior {};

struct BaseBehaviorTest : FrameworkFixture {
    BaseBehaviorTest() {
        // A function-local static runs its initializer once per process, although the fixture is
        // constructed anew for each test, so Plain is registered a single time.
        static bool registered = (engine::ComponentRegistry::Register<Plain>("TestPlainBehavior"), true);
        (void)registered;
    }
};

TEST_F(BaseBehaviorTest, AnAccessorLooksItsPartUpOnceEvenWhenItFindsNothing) {
    engine::SceneObject& o = engine::SceneObject::Create("Thing");
    auto& b = o.AddComponent<Plain>();
    auto& source = o.AddComponent<engine::AudioSource>();
    EXPECT_EQ(b.CachedAudioSource(), &source);
    // This first call finds no RectTransform, and that empty answer is itself remembered; the same
    // call further down still gives null after one was added.
    EXPECT_EQ(b.CachedRectTransform(), nullptr);
    EXPECT_EQ(b.CachedTransform(), &o.transform());
    EXPECT_EQ(b.CachedSceneObject(), &o);
    // Not looked up again: a part added later stays unseen, a part put in place of the cached
    // one is not taken (the removed one reads as none).
    o.AddComponent<engine::RectTransform>();
    EXPECT_EQ(b.CachedRectTransform(), nullptr);
    engine::Destroy(source);
    // The frame separates the removal from the replacement, so the AudioSource added next is a new
    // component and not the one the cache refers to.
    e.RunFrames(1);
    o.AddComponent<engine::AudioSource>();
    EXPECT_EQ(b.CachedAudioSource(), nullptr);
}

TEST_F(BaseBehaviorTest, AComponentWithoutNeedsStartsWithoutAnyCompositionRoot) {
    auto& b = engine::SceneObject::Create("Thing").AddComponent<Plain>();
    e.RunFrames(1);
    EXPECT_FALSE(engine::Log::Contains("asks for injection", engine::LogLevel::Error)) << b.name();
}

// A piece without restart code of its own, restarted with its level in place: its parts have new
// lives, and its cached lookups find them again instead of reading as none.
TEST_F(BaseBehaviorTest, ARestartInPlaceForgetsTheCachedLookups) {
    engine::ClonePool& pool = engine::ClonePool::For(engine::Resources::Load<engine::Template>("Templates/CachingPiece"));
    engine::SceneObject& o = pool.Take();
    auto* b = o.GetComponent<Plain>();
    auto* source = o.GetComponent<engine::AudioSource>();
    ASSERT_EQ(b->CachedAudioSource(), source);
    ASSERT_EQ(b->CachedTransform(), &o.transform());
    e.RunFrames(1);
    ASSERT_TRUE(pool.Restart(o));
    ASSERT_FALSE(o.destroyRequested());
    EXPECT_EQ(b->CachedAudioSource(), source);
    EXPECT_EQ(b->CachedTransform(), &o.transform());
    EXPECT_EQ(b->CachedSceneObject(), &o);
}

// A kept object that comes back with a reloaded scene: with destroyDuplicates the new copy goes,
// without it both stay.
TEST_F(BaseBehaviorTest, DontDestroyOnLoadKeepsItsObjectAndOptionallyRemovesDuplicates) {
    const struct {
        const char* scene;
        size_t keepersAfterReload;
    } cases[] = {{"KeepUnique", 1}, {"KeepAll", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each case gets its own engine, so the object kept from KeepUnique cannot be counted
        // among the keepers of KeepAll.
        engine::Engine fresh{engine::Engine::Options{.assets = TS_TEST_FIXTURES "/framework"}};
        engine::SceneManager::Get().LoadNow(c.scene, engine::LoadSceneMode::Single);
        auto first = Framework::Utility::SceneSearch::FindObjectsOfType<Framework::Common::DontDestroyOnLoad>();
        ASSERT_EQ(first.size(), 1u);
        engine::SceneObject* survivor = &first[0]->gameObject();
        EXPECT_EQ(survivor->scene(), &fresh.persistentScene());
        // Loading the same scene again brings a second copy, while the survivor stays because it
        // already moved to the persistent scene. The count is taken after one frame, by when
        // KeepUnique must be back to 1 and KeepAll must hold 2.
        engine::SceneManager::Get().LoadNow(c.scene, engine::LoadSceneMode::Single);
        fresh.RunFrames(1);
        auto after = Framework::Utility::SceneSearch::FindObjectsOfType<Framework::Common::DontDestroyOnLoad>();
        EXPECT_EQ(after.size(), c.keepersAfterReload);
        EXPECT_EQ(&after.at(0)->gameObject(), survivor);
    }
}

}  // namespace
