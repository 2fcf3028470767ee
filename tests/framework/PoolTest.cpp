/*
 * Checks the life of pooled objects: CreatePool clones a template under a holder, GetObject
 * activates and places a free clone, and ReturnObjectToQueue or PoolObject::Done deactivates it
 * and queues it again. For each key the manager keeps a free and a used collection, and the tests
 * read both to see where a clone is. A pool has to be created before its key can be asked for. The
 * last test runs the same cycle from a scene, through a spawner that makes its own pool.
 */
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "framework/Common/PoolManager.h"
#include "framework/Common/PoolObject.h"
#include "framework/Common/PoolObjectManager.h"
#include "framework/Utility/SceneSearch.h"
#include "tests/framework/FrameworkFixture.h"

using namespace Framework::Common;
using engine::SceneObject;

namespace {

struct PoolTest : FrameworkFixture {
    PoolTest() : pm(SceneObject::Create("Pools").AddComponent<PoolManager>()) {}
    PoolManager& pm;

    // Loading the same path again gives the same template object. Tests rely on that when they
    // compare it with the manager's entry or look for the mark on its prototype.
    std::shared_ptr<engine::Template> Plain() { return engine::Resources::Load<engine::Template>("Templates/Plain"); }
    std::shared_ptr<engine::Template> Indicator() { return engine::Resources::Load<engine::Template>("Templates/Indicator"); }
    SceneObject* Get(const std::string& key, glm::vec3 at = {}) { return pm.GetObject(key, at, glm::identity<glm::quat>()); }
    // Holders are children of the manager's object, named after the key: key "k" gives "k pool".
    // The result is null when no such pool exists.
    SceneObject* Holder(const std::string& key) { return pm.transform().gameObject().FindChild(key + " pool"); }
};

TEST_F(PoolTest, CreatePoolMakesAHolderWithInactiveClonesAndMarksTheTemplate) {
    auto t = Plain();
    // The template starts without a PoolObject, so the one found on its prototype further down was
    // added by CreatePool.
    ASSERT_EQ(t->prototype().GetComponent<PoolObject>(), nullptr);
    pm.CreatePool("k", t, 3);
    SceneObject* holder = Holder("k");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "k pool");
    ASSERT_EQ(holder->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(holder->child(i).name(), "Plain");
        EXPECT_FALSE(holder->child(i).activeSelf());
        EXPECT_EQ(holder->child(i).GetComponent<PoolObject>()->poolKey, "k");
    }
    const PoolObject* marked = t->prototype().GetComponent<PoolObject>();
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->poolKey, "k");
    EXPECT_EQ(pm.poolFreeDictionary.at("k").Count(), 3);
    EXPECT_EQ(pm.poolUsedDictionary.at("k").Count(), 0);
}

TEST_F(PoolTest, ASecondCreatePoolWithTheSameKeyChangesNothing) {
    pm.CreatePool("k", Plain(), 2);
    pm.CreatePool("k", Indicator(), 5);
    // The first template stays in place, the holder keeps 2 clones instead of gaining 5, and the
    // refused template is not even marked: its PoolObject still has an empty key.
    EXPECT_EQ(pm.poolTemplates.at("k"), Plain());
    EXPECT_EQ(Holder("k")->childCount(), 2);
    EXPECT_EQ(Indicator()->prototype().GetComponent<PoolObject>()->poolKey, "");
}

TEST_F(PoolTest, SeededClonesGoOutInCreationOrderAndTheFifthRequestGrowsThePool) {
    pm.CreatePool("k", Plain(), 3);
    std::vector<SceneObject*> seeded;
    for (int i = 0; i < 3; ++i) seeded.push_back(&Holder("k")->child(i));
    std::vector<SceneObject*> out;
    // Three requests use up the seeded clones. The fourth finds no free one, so a new clone is
    // made as the holder's child 3 and handed out at once.
    for (int i = 0; i < 4; ++i) out.push_back(Get("k", {static_cast<float>(i), 1, 2}));
    EXPECT_EQ(std::vector<SceneObject*>(out.begin(), out.begin() + 3), seeded);
    EXPECT_EQ(Holder("k")->childCount(), 4);
    EXPECT_EQ(out[3], &Holder("k")->child(3));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(out[i]->activeInHierarchy());
        // Clones that are out remain children of the holder; what tells them apart is that they
        // are active and listed as used.
        EXPECT_TRUE(pm.poolUsedDictionary.at("k").Contains(*out[i]));
        EXPECT_EQ(out[i]->transform().position(), glm::vec3(static_cast<float>(i), 1, 2));
    }
    EXPECT_EQ(pm.poolFreeDictionary.at("k").Count(), 0);
}

TEST_F(PoolTest, AReturnedObjectComesBackWithAFreshOnAwake) {
    pm.CreatePool("indi", Indicator(), 1);
    SceneObject* first = Get("indi", {4, 0, 0});
    // The template's component logs this line each time a clone is handed out, so the count rises
    // from 1 to 2 although the object is the same.
    EXPECT_EQ(engine::Log::Count("PoolObject Awake"), 1);
    pm.ReturnObjectToQueue(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), glm::vec3(4, 0, 0));  // kept until handed out again
    SceneObject* again = Get("indi", {0, 5, 0});
    EXPECT_EQ(again, first);
    EXPECT_EQ(engine::Log::Count("PoolObject Awake"), 2);
    EXPECT_EQ(again->transform().position(), glm::vec3(0, 5, 0));
}

TEST_F(PoolTest, FreeClonesGoOutInTheOrderTheyCameBack) {
    pm.CreatePool("k", Plain(), 3);
    SceneObject* a = Get("k");
    SceneObject* b = Get("k");
    SceneObject* c = Get("k");
    // Returned in the order c, a, b, which differs from the order they went out, so only a
    // first-in, first-out queue passes the checks below.
    pm.ReturnObjectToQueue(*c);
    pm.ReturnObjectToQueue(*a);
    pm.ReturnObjectToQueue(*b);
    EXPECT_EQ(Get("k"), c);
    EXPECT_EQ(Get("k"), a);
    EXPECT_EQ(Get("k"), b);
}

TEST_F(PoolTest, DoneWithADelayReturnsTheObjectAfterThatManySeconds) {
    pm.CreatePool("indi", Indicator(), 1);
    SceneObject* o = Get("indi");
    o->GetComponent<PoolObject>()->Done(2);
    // With steps of 0.05 the object is looked at after 1.9 seconds and again after 2.1, on either
    // side of the delay of 2.
    e.RunSeconds(1.9, 0.05);
    EXPECT_TRUE(o->activeSelf());
    e.RunSeconds(0.2, 0.05);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(pm.poolFreeDictionary.at("indi").Count(), 1);
    EXPECT_EQ(Get("indi"), o);
}

TEST_F(PoolTest, UnknownKeysAndForeignObjectsAreLeftAlone) {
    // Asking for a key without a pool gives null and not an error.
    EXPECT_EQ(Get("none"), nullptr);
    SceneObject& stranger = SceneObject::Create("Stranger");
    // An object that belongs to no pool is ignored on return; in particular it is not deactivated.
    pm.ReturnObjectToQueue(stranger);
    EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(PoolTest, ReturningAnObjectThatIsNotOutNeverQueuesItTwice) {
    pm.CreatePool("k", Plain(), 1);
    SceneObject* o = Get("k");
    pm.ReturnObjectToQueue(*o);
    // The first return took the object off the used list, so this one has nothing to do. If it
    // queued the object again, the next two requests would hand the same object to two users.
    pm.ReturnObjectToQueue(*o);
    EXPECT_EQ(pm.poolFreeDictionary.at("k").Count(), 1);
    EXPECT_EQ(Get("k"), o);
    SceneObject* grown = Get("k");
    EXPECT_NE(grown, o);
}

TEST_F(PoolTest, InstanceIsTheFirstActiveManagerAndNoneWithoutOne) {
    EXPECT_EQ(PoolManager::instance(), &pm);
    engine::Destroy(pm.gameObject());
    // The destroyed manager is gone only after a frame. Unlike a MonoSingleton, the accessor then
    // gives null and makes no replacement.
    e.Frame(1.0 / 60);
    EXPECT_EQ(PoolManager::instance(), nullptr);
    EXPECT_EQ(Framework::Utility::SceneSearch::FindObjectsOfType<PoolManager>().size(), 0u);  // none was made
}

// Does not use the fixture, because it needs an engine with a fixed seed. It therefore registers
// the components itself, before the scene that uses them is loaded.
TEST(PoolObjectManagerScene, SpawnsIndicatorsFromItsPoolNearAPointAtZeroDepth) {
    Framework::RegisterComponents();
    engine::Engine e{engine::Engine::Options{.assets = TS_TEST_FIXTURES "/framework", .seed = 7}};
    engine::SceneManager::Get().LoadNow("Pool", engine::LoadSceneMode::Single);
    e.Frame(1.0 / 60);  // before its first frame step it makes the pool
    auto* spawner = Framework::Utility::SceneSearch::FindObjectOfType<PoolObjectManager>();
    ASSERT_NE(spawner, nullptr);
    PoolManager* pm = PoolManager::instance();
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(pm->poolFreeDictionary.at("indi").Count(), 2);
    for (int i = 0; i < 20; ++i) {
        // The random offset is added on the positive side only: with x = 5 and radius 2 the result
        // lies between 5 and 7. The depth of 3 is dropped to 0.
        spawner->CreateIndiOnRandomPosInRadius({5, 5, 3}, 2);
        const glm::vec3 p = spawner->lastIndicator()->transform().position();
        EXPECT_GE(p.x, 5);
        EXPECT_LE(p.x, 7);
        EXPECT_GE(p.y, 5);
        EXPECT_LE(p.y, 7);
        EXPECT_EQ(p.z, 0);
        // Returning each indicator at once lets the pool's 2 clones serve all 20 requests without
        // growing.
        spawner->lastIndicator()->GetComponent<PoolObject>()->Done();
    }
    spawner->CreateIndiOnPos({1, 2, 3});
    // An exact position keeps its depth, unlike the random one.
    EXPECT_EQ(spawner->lastIndicator()->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(pm->poolFreeDictionary.at("indi").Count() + pm->poolUsedDictionary.at("indi").Count(), 2);  // no growth
}

}  // namespace
