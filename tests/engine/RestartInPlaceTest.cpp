// A live pooled clone started again in place: it stays, its fields and poses come from its source
// again, its class restarts run instead of its start hooks, and whatever it cannot keep makes it
// fall back to a new clone.
#include <string>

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

int g_starts = 0, g_restarts = 0, g_armAwakes = 0, g_armEnables = 0;

class RestartProbe : public Behaviour {
  public:
    int count = 0;
    Ref<SceneObject> buddy;
    int seen = 0;
    bool toggleBuddy = false;        // its restart switches the arm on and off again
    SceneObject* outside = nullptr;  // its restart switches this object, outside the clone, off
    static void Fields(FieldList& f) {
        f.Add("count", &RestartProbe::count);
        f.Add("buddy", &RestartProbe::buddy);
    }
    void RestartInPlace() override {
        ++g_restarts;
        seen = 0;
        if (outside) outside->SetActive(false);
        if (toggleBuddy && buddy) {
            buddy->SetActive(true);
            buddy->SetActive(false);
        }
    }

  protected:
    void Start() override { ++g_starts; }
    void Update() override { ++seen; }
};

class RestartProbeArm : public Behaviour {
  protected:
    void Awake() override { ++g_armAwakes; }
    void OnEnable() override { ++g_armEnables; }
};

std::string g_order;  // the labels of the order probes, in the order their frame hooks ran

class OrderProbe : public Behaviour {
  public:
    std::string label;
    static void Fields(FieldList& f) { f.Add("label", &OrderProbe::label); }

  protected:
    void Update() override { g_order += label; }
};

// Writes no restart code: its state is its fields, which the registry puts back.
int g_plainStarts = 0;
class NoRestartProbe : public Behaviour {
  public:
    float speed = 1;
    std::string label = "plain";
    Ref<SceneObject> target;
    int ticks = 0;  // beside the fields: counted, not put back
    static void Fields(FieldList& f) {
        f.Add("speed", &NoRestartProbe::speed);
        f.Add("label", &NoRestartProbe::label);
        f.Add("target", &NoRestartProbe::target);
    }

  protected:
    void Start() override { ++g_plainStarts; }
    void Update() override { ++ticks; }
};

class RestartInPlaceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ComponentRegistry::Register<RestartProbe>("RestartProbe");
        ComponentRegistry::Register<RestartProbeArm>("RestartProbeArm");
        ComponentRegistry::Register<NoRestartProbe>("NoRestartProbe");
        ComponentRegistry::Register<OrderProbe>("OrderProbe");
        g_order.clear();
        g_starts = g_restarts = g_armAwakes = g_armEnables = g_plainStarts = 0;
        pool = &ClonePool::For(Resources::Load<Template>("Templates/Restartable"));
    }
    ClonePool* pool = nullptr;
};

}  // namespace

TEST_F(RestartInPlaceTest, TheCloneStaysWithANewLifeItsSourcesFieldsAndPosesAndNoStartHooks) {
    SceneObject& a = pool->Take();
    Frames(3);
    auto* probe = a.GetComponent<RestartProbe>();
    SceneObject* arm = a.FindChild("Arm");
    EXPECT_EQ(g_starts, 1);
    probe->count = 9;
    a.transform().SetLocalPosition({5, 5, 5});
    arm->SetActive(true);
    SceneObject& marker = SceneObject::Create("Marker");
    marker.transform().SetParent(&a.transform());
    const Ref<SceneObject> before(&a);

    ASSERT_TRUE(pool->Restart(a));  // outside a frame: at once
    EXPECT_FALSE(before.alive());   // handles to the former life are dead
    EXPECT_EQ(g_restarts, 1);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->seen, 0);
    EXPECT_EQ(probe->buddy.get(), arm);  // references among its objects made anew
    EXPECT_EQ(a.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_TRUE(marker.destroyRequested());  // added while it lived: goes
    Frames(2);
    EXPECT_EQ(g_starts, 1);  // its start hooks ran once, at its first start
    EXPECT_EQ(probe->seen, 2);
    EXPECT_EQ(a.childCount(), 1);
}

TEST_F(RestartInPlaceTest, AnObjectDestroyedOnItsOwnComesBackAndWakesAnew) {
    SceneObject& a = pool->Take();
    SceneObject* arm = a.FindChild("Arm");
    auto* probe = a.GetComponent<RestartProbe>();
    arm->SetActive(true);
    EXPECT_EQ(g_armAwakes, 1);
    Destroy(*arm);  // a block tapped away
    Frames(1);
    ASSERT_EQ(a.childCount(), 0);
    ASSERT_TRUE(pool->Restart(a));
    ASSERT_EQ(a.childCount(), 1);
    EXPECT_EQ(&a.child(0), arm);
    EXPECT_FALSE(arm->activeSelf());  // as its source
    EXPECT_EQ(probe->buddy.get(), arm);
    arm->SetActive(true);
    EXPECT_EQ(g_armAwakes, 2);  // a new component, woken anew
}

TEST_F(RestartInPlaceTest, ActivitySettlesOnceAtTheEnd) {
    SceneObject& a = pool->Take();
    a.GetComponent<RestartProbe>()->toggleBuddy = true;
    Frames(1);
    ASSERT_TRUE(pool->Restart(a));
    // Switched on and off again inside the restart: the arm ran no hook.
    EXPECT_EQ(g_armAwakes, 0);
    EXPECT_EQ(g_armEnables, 0);
    EXPECT_FALSE(a.FindChild("Arm")->activeInHierarchy());
}

TEST_F(RestartInPlaceTest, AnObjectOutsideTheCloneSwitchedByARestartSettlesToo) {
    SceneObject& a = pool->Take();
    SceneObject& outside = SceneObject::Create("Outside");
    a.GetComponent<RestartProbe>()->outside = &outside;
    ASSERT_TRUE(pool->Restart(a));
    EXPECT_FALSE(outside.activeInHierarchy());
}

TEST_F(RestartInPlaceTest, InAFrameItWaitsForTheFramesEndAndWhatItCannotKeepIsReplacedByANewClone) {
    SceneObject& a = pool->Take();
    Frames(1);
    struct Press final : Behaviour {
        ClonePool* pool = nullptr;
        SceneObject* clone = nullptr;
        bool pressed = false;
        void Update() override {
            if (pressed) return;
            pressed = true;
            ASSERT_TRUE(pool->Restart(*clone));
            EXPECT_TRUE(pool->Restart(*clone));  // twice in a frame is once
            EXPECT_EQ(g_restarts, 0);            // not yet: the frame's hooks run on it as it is
        }
    };
    auto& press = SceneObject::Create("Press").AddComponent<Press>();
    press.pool = pool;
    press.clone = &a;
    Frames(1);
    EXPECT_EQ(g_restarts, 1);
    EXPECT_FALSE(a.destroyRequested());

    // One whose arm moved out cannot be put back: it goes, and a new clone starts in its place.
    a.FindChild("Arm")->transform().SetParent(&SceneObject::Create("Elsewhere").transform());
    ASSERT_TRUE(pool->Restart(a));
    EXPECT_TRUE(a.destroyRequested());
    EXPECT_EQ(g_restarts, 1);
    Frames(1);
    EXPECT_EQ(g_starts, 2);  // the new clone's start
}

TEST_F(RestartInPlaceTest, AClassWithoutRestartCodeIsRestartedInPlaceFromItsFields) {
    ClonePool& other = ClonePool::For(Resources::Load<Template>("Templates/NoRestart"));
    SceneObject& a = other.Take();
    Frames(2);
    SceneObject* part = a.FindChild("Part");
    ASSERT_NE(part, nullptr);
    auto* plain = part->GetComponent<NoRestartProbe>();
    // What play changes: every field, the enabled flag, the pose.
    plain->speed = 7;
    plain->label = "changed";
    plain->target.reset();
    plain->SetEnabled(false);
    part->transform().SetLocalPosition({9, 9, 9});

    ASSERT_TRUE(other.Restart(a));
    EXPECT_FALSE(a.destroyRequested());  // kept, not replaced by a new clone
    EXPECT_EQ(a.FindChild("Part"), part);
    EXPECT_EQ(plain->speed, 2.5f);
    EXPECT_EQ(plain->label, "from the template");
    EXPECT_EQ(plain->target.get(), &a);  // the reference made to the clone's own object again
    EXPECT_TRUE(plain->enabled());
    EXPECT_EQ(part->transform().localPosition(), glm::vec3(0, 1, 0));
    const int before = plain->ticks;
    Frames(2);
    EXPECT_EQ(plain->ticks, before + 2);
    EXPECT_EQ(g_plainStarts, 1);  // its start ran once, at its first start

    SceneObject& b = pool->Take();
    EXPECT_FALSE(other.Restart(b));  // not one of this pool's
}

TEST_F(RestartInPlaceTest, ItsFrameHooksRunInItsOwnOrderAgain) {
    SceneObject& a = ClonePool::For(Resources::Load<Template>("Templates/Ordered")).Take();
    Frames(1);
    EXPECT_EQ(g_order, "ab");
    // Switched off and on in play: its hooks go to the end of the frame's lists.
    a.FindChild("A")->SetActive(false);
    a.FindChild("A")->SetActive(true);
    g_order.clear();
    Frames(1);
    EXPECT_EQ(g_order, "ba");
    ASSERT_TRUE(ClonePool::For(Resources::Load<Template>("Templates/Ordered")).Restart(a));
    g_order.clear();
    Frames(1);
    EXPECT_EQ(g_order, "ab");  // as a new clone's
}

TEST_F(RestartInPlaceTest, ABehaviourSwitchedOffInPlayIsOnAgainAndTicks) {
    SceneObject& a = pool->Take();
    Frames(2);
    auto* probe = a.GetComponent<RestartProbe>();
    probe->SetEnabled(false);
    Frames(2);
    const int seenWhileOff = probe->seen;
    ASSERT_TRUE(pool->Restart(a));
    EXPECT_TRUE(probe->enabled());
    Frames(2);
    EXPECT_EQ(probe->seen, 2) << "ticked " << seenWhileOff << " times while off";
}
