#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ClonePool.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

int g_awakes = 0, g_starts = 0, g_destroys = 0;

// State beside its fields (`seen`, `started`), made anew in place when the clone is reused.
class PoolProbe : public Behaviour {
  public:
    int count = 0;
    Ref<SceneObject> buddy;
    int seen = 0;
    bool started = false;
    static void Fields(FieldList& f) {
        f.Add("count", &PoolProbe::count);
        f.Add("buddy", &PoolProbe::buddy);
    }

  protected:
    void Awake() override { ++g_awakes; }
    void Start() override {
        ++g_starts;
        started = true;
    }
    void Update() override { ++seen; }
    void OnDestroy() override { ++g_destroys; }
};

// Keeps its memory when reused: its Rewind puts `seen` back.
class PoolProbeKept : public Behaviour {
  public:
    int count = 0;
    int seen = 0;
    std::vector<int> scratch;
    static void Fields(FieldList& f) { f.Add("count", &PoolProbeKept::count); }
    void Rewind() {
        seen = 0;
        scratch.clear();
    }
};

class ClonePoolTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ComponentRegistry::Register<PoolProbe>("PoolProbe");
        ComponentRegistry::Register<PoolProbeKept>("PoolProbeKept");
        g_awakes = g_starts = g_destroys = 0;
        pool = &ClonePool::For(Resources::Load<Template>("Templates/Pooled"));
    }
    ClonePool* pool = nullptr;
};

}  // namespace

TEST_F(ClonePoolTest, ADestroyedCloneComesBackAsNewAndIsTakenAgain) {
    pool->Reserve(1);
    EXPECT_EQ(pool->ready(), 1u);
    EXPECT_EQ(g_awakes, 0);  // waiting clones are inert

    SceneObject& a = pool->Take(glm::vec3(7, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(pool->ready(), 0u);
    Frames(3);
    auto* probe = a.GetComponent<PoolProbe>();
    SceneObject* arm = a.FindChild("Arm");
    ASSERT_NE(arm, nullptr);
    auto* kept = arm->GetComponent<PoolProbeKept>();
    EXPECT_EQ(probe->seen, 3);
    EXPECT_EQ(probe->buddy.get(), arm);
    // What play changes: fields, state beside them, the pose, names, flags.
    probe->count = 99;
    kept->count = 98;
    kept->seen = 4;
    kept->scratch.assign(100, 1);
    a.SetName("Moved");
    a.transform().SetLocalScale({5, 5, 5});
    arm->SetActive(true);
    Ref<PoolProbe> handle(probe);
    Ref<SceneObject> armHandle(arm);

    Destroy(a);
    Frames(1);
    EXPECT_EQ(g_destroys, 1);
    EXPECT_EQ(pool->ready(), 1u);  // back, not freed
    EXPECT_EQ(handle, nullptr);    // handles to its former life are dead
    EXPECT_EQ(armHandle, nullptr);

    SceneObject& b = pool->Take();
    EXPECT_EQ(&b, &a);  // the same memory, as new
    EXPECT_EQ(&b.GetComponent<PoolProbe>()->gameObject(), &b);
    EXPECT_EQ(g_awakes, 2);
    EXPECT_EQ(b.name(), "Pooled");
    EXPECT_EQ(b.tag(), "Player");
    EXPECT_EQ(b.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(b.transform().localScale(), glm::vec3(1, 1, 1));
    probe = b.GetComponent<PoolProbe>();
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->seen, 0);
    EXPECT_FALSE(probe->started);
    SceneObject* arm2 = b.FindChild("Arm");
    ASSERT_NE(arm2, nullptr);
    EXPECT_EQ(probe->buddy.get(), arm2);  // references point into the clone again
    EXPECT_FALSE(arm2->activeSelf());
    EXPECT_EQ(arm2->transform().localScale(), glm::vec3(2, 2, 2));
    kept = arm2->GetComponent<PoolProbeKept>();
    EXPECT_EQ(kept->count, 5);
    EXPECT_EQ(kept->seen, 0);
    EXPECT_TRUE(kept->scratch.empty());
    EXPECT_GE(kept->scratch.capacity(), 100u);  // its own Rewind kept the memory
    EXPECT_EQ(g_starts, 1);
    Frames(1);
    EXPECT_EQ(g_starts, 2);  // the start hook runs again, in the next frame
    EXPECT_TRUE(probe->started);
    EXPECT_EQ(probe->seen, 1);
}

TEST_F(ClonePoolTest, ObjectsDestroyedOnTheirOwnComeBackAndObjectsAddedGo) {
    SceneObject& a = pool->Take();
    SceneObject* arm = a.FindChild("Arm");
    Destroy(*arm);                                                        // a block of a level tapped away
    SceneObject::Create("Marker").transform().SetParent(&a.transform());  // a hint marker put on it
    Frames(1);
    EXPECT_EQ(a.childCount(), 1);
    EXPECT_EQ(a.child(0).name(), "Marker");
    Destroy(a);
    Frames(1);
    ASSERT_EQ(pool->ready(), 1u);
    SceneObject& b = pool->Take();
    ASSERT_EQ(b.childCount(), 1);
    EXPECT_EQ(&b.child(0), arm);  // back in its place, as made
    EXPECT_EQ(b.GetComponent<PoolProbe>()->buddy.get(), arm);
    EXPECT_EQ(arm->GetComponent<PoolProbeKept>()->count, 5);
    EXPECT_EQ(arm->parent(), &b);
}

TEST_F(ClonePoolTest, ACloneWhoseObjectsMovedOrWhoseComponentsChangedIsFreedNotReused) {
    struct Change {
        const char* what;
        void (*apply)(SceneObject&);
    };
    const Change changes[] = {
        {"a child moved out",
         [](SceneObject& o) { o.FindChild("Arm")->transform().SetParent(&SceneObject::Create("Elsewhere").transform()); }},
        {"a component added", [](SceneObject& o) { o.AddComponent<PoolProbeKept>(); }},
        {"a component destroyed", [](SceneObject& o) { Destroy(*o.GetComponent<PoolProbe>()); }},
    };
    for (const Change& c : changes) {
        SceneObject& a = pool->Take();
        c.apply(a);
        Frames(1);
        Destroy(a);
        Frames(1);
        EXPECT_EQ(pool->ready(), 0u) << c.what;
    }
    // Untouched, it comes back; a cleared pool keeps nothing until it is used again.
    SceneObject& a = pool->Take();
    Destroy(a);
    Frames(1);
    EXPECT_EQ(pool->ready(), 1u);
    SceneObject& b = pool->Take();
    pool->Clear();
    Destroy(b);
    Frames(1);
    EXPECT_EQ(pool->ready(), 0u);
}

TEST_F(ClonePoolTest, ACloneThatGoesWithItsParentIsFreedAndForgotten) {
    for (int i = 0; i < 3; ++i) {
        SceneObject& folder = SceneObject::Create("Folder");
        SceneObject& a = pool->Take(&folder.transform());
        Destroy(*a.FindChild("Arm"));  // kept for it until it comes back
        Frames(1);
        Destroy(folder);  // the clone goes with the folder: freed, the part with it
        Frames(1);
        EXPECT_EQ(pool->ready(), 0u);
    }
    SceneObject& b = pool->Take();
    Destroy(b);
    Frames(1);
    EXPECT_EQ(pool->ready(), 1u);
}
