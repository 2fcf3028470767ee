/*
 * Pins down the order in which the engine calls behaviour hooks, and when creation, activation,
 * destruction, scene loads and quitting take effect. Probes append "name.Hook" strings to one
 * shared log; a test changes the scene, runs frames and compares what Take hands back, which also
 * empties the log for the next stretch. Object lookup, transform arithmetic and the seeded random
 * generator are checked by direct calls instead. Expected lists depend on the frame length of 1/60
 * s against the fixed step of 0.02 s, so the number of frames run before a comparison matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Shared by all probes so that entries of different objects keep their relative order. It outlives
// a single test, which is why SetUp clears it.
std::vector<std::string> g_log;

// Records every hook with its object's name.
class Probe : public Behaviour {
  public:
    std::string label;
    // Handlers let a test act from inside a hook. They run after the hook has logged itself, so
    // the entry is there even when the handler throws.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;
    static void Fields(FieldList& f) { f.Add("label", &Probe::label); }

  protected:
    // On an active object this runs before AddComponent returns, so a handler set on the returned
    // probe comes too late for it. Set onAwake while the object is still inactive.
    void Awake() override {
        Log("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationQuit() override { Log("Quit"); }

  private:
    // A label replaces the object's name in the log, so a copy that carries the label can be
    // recognised whatever its object is called.
    void Log(const char* hook) { g_log.push_back((label.empty() ? name() : label) + "." + hook); }
};

void RegisterProbe() { ComponentRegistry::Register<Probe>("Probe"); }

class LifecycleTest : public EngineTest {
  protected:
    // The base fixture is set up first. The log is cleared last, so that nothing from an earlier
    // test or table case reaches the first Take.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterProbe();
        g_log.clear();
    }
    // Returns the entries since the last call and empties the log. Passing false drops the
    // FixedUpdate entries, for tests whose frames may or may not contain a fixed step depending on
    // the time accumulated so far.
    std::vector<std::string> Take(bool withFixed = true) {
        auto out = g_log;
        g_log.clear();
        if (!withFixed) std::erase_if(out, [](const std::string& s) { return s.ends_with(".FixedUpdate"); });
        return out;
    }
};

using Log_ = std::vector<std::string>;

}  // namespace

// Runs each setup, then two frames, and compares the log after each of the three stages.
TEST_F(LifecycleTest, HookOrderOverFrames) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        Log_ afterSetup;
        Log_ firstFrame;   // a 1/60 s frame: no fixed step yet (0.0167 < 0.02)
        Log_ secondFrame;  // accumulator reaches 0.033: one fixed step
    };
    const std::vector<Case> cases = {
        {"active object",
         [] { SceneObject::Create("A").AddComponent<Probe>(); },
         {"A.Awake", "A.OnEnable"},
         {"A.Start", "A.Update", "A.LateUpdate"},
         {"A.FixedUpdate", "A.Update", "A.LateUpdate"}},
        {"inactive object: nothing until activated",
         [] {
             // Switched off before the probe is added; the other way round, AddComponent would
             // already have run Awake and OnEnable.
             auto& o = SceneObject::Create("B");
             o.SetActive(false);
             o.AddComponent<Probe>();
         },
         {},
         {},
         {}},
        {"disabled behaviour: created, never enabled or started",
         [] {
             // The probe is enabled when added, so it wakes and enables at once. Switching it off
             // before a frame adds OnDisable and keeps Start from running in the frames that
             // follow.
             auto& p = SceneObject::Create("C").AddComponent<Probe>();
             p.SetEnabled(false);
         },
         {"C.Awake", "C.OnEnable", "C.OnDisable"},
         {},
         {}},
        {"destroyed right after creation",
         [] {
             auto& o = SceneObject::Create("D");
             o.AddComponent<Probe>();
             Destroy(o);
         },
         {"D.Awake", "D.OnEnable"},
         {},  // destroyed outside a frame: carried out at the end of the next frame, before Start ran
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh engine: objects left from the case before would log too, and
        // time left in the accumulator would move the fixed step into the first frame.
        TearDown();
        SetUp();
        c.setup();
        EXPECT_EQ(Take(), c.afterSetup);
        Frames(1);
        auto f1 = Take();
        // The destroy case ends with the destruction hooks.
        if (std::string(c.name).rfind("destroyed", 0) == 0) {
            EXPECT_EQ(f1, (Log_{"D.OnDisable", "D.OnDestroy"}));
        } else {
            EXPECT_EQ(f1, c.firstFrame);
        }
        Frames(1);
        EXPECT_EQ(Take(), c.secondFrame);
    }
}

// A clone made and activated during Update gets Awake and OnEnable at once, while its Start waits
// for the next frame.
TEST_F(LifecycleTest, CloneInsideHandlerStartsNextFrame) {
    auto& proto = SceneObject::Create("Proto");
    auto& pp = proto.AddComponent<Probe>();
    // The label is listed in Fields, so the clone takes it over and its entries read "clone".
    pp.label = "clone";
    proto.SetActive(false);
    auto& spawner = SceneObject::Create("Spawner").AddComponent<Probe>();
    bool spawned = false;
    spawner.onUpdate = [&](Probe&) {
        // Without this guard the second frame would spawn another clone.
        if (spawned) return;
        spawned = true;
        auto& c = Instantiate(proto);
        c.SetActive(true);
        // Creation hooks ran inside the handler; Start did not.
        EXPECT_EQ(g_log.back(), "clone.OnEnable");
    };
    Frames(1);
    // Drops the spawning frame, so that the log below holds the second frame alone.
    Take();
    Frames(1);
    const auto log = Take();
    const auto start = std::find(log.begin(), log.end(), "clone.Start");
    // Must stop the test on failure, because front() on an empty log is undefined. The second
    // frame also reaches a fixed step (0.033 s), so being first puts Start ahead of FixedUpdate as
    // well.
    ASSERT_NE(start, log.end());
    EXPECT_EQ(log.front(), "clone.Start");  // first thing of the next frame
}

// Destroying a parent takes its child along at the end of the frame, and handles to both objects
// and to the child's component then compare equal to null.
TEST_F(LifecycleTest, DestructionIsDeferredAndHandlesTurnNull) {
    auto& parent = SceneObject::Create("Parent");
    auto& child = SceneObject::Create("Child");
    child.transform().SetParent(&parent.transform());
    auto& probe = child.AddComponent<Probe>();
    Ref<SceneObject> hp(parent), hc(child);
    Ref<Probe> hprobe(probe);
    Ref<Component> plain;
    Frames(1);
    Take();

    // The request comes from the child's own Update and names its parent. Asking twice must not
    // produce a second pair of OnDisable and OnDestroy.
    probe.onUpdate = [&](Probe&) {
        Destroy(parent);
        Destroy(parent);
    };
    Frames(1);
    // The frame went on: LateUpdate is not called after the request, but the destruction hooks are.
    EXPECT_EQ(Take(false), (Log_{"Child.Update", "Child.OnDisable", "Child.OnDestroy"}));
    EXPECT_TRUE(hp == nullptr);
    EXPECT_TRUE(hc == nullptr);
    EXPECT_TRUE(hprobe == nullptr);
    EXPECT_EQ(E().activeScene().rootCount(), 0);

    struct Plain {
        int x = 3;
    } p;
    Ref<Plain> hplain(&p);
    EXPECT_TRUE(hplain);  // a plain object is never dead
}

// Destroying a component has two stages: lookup stops finding it at once, while handles stay valid
// until the frame ends.
TEST_F(LifecycleTest, DestroyComponentKeepsObject) {
    auto& o = SceneObject::Create("O");
    auto& p = o.AddComponent<Probe>();
    Ref<Probe> h(p);
    Destroy(p);
    EXPECT_TRUE(h);                               // still there until the end of the frame
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);  // but no longer found
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(o.components().size(), 1u);  // the Transform
}

// An object counts as active when it and its whole parent chain are switched on. Hooks follow
// changes of that combined state, not of the object's own switch.
TEST_F(LifecycleTest, ActivationCascades) {
    auto& root = SceneObject::Create("R");
    auto& mid = SceneObject::Create("M");
    auto& leaf = SceneObject::Create("L");
    mid.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&mid.transform());
    // The leaf is off before it gets its probe, so its Awake is still owed when the chain is
    // switched on later.
    leaf.SetActive(false);
    leaf.AddComponent<Probe>();
    mid.AddComponent<Probe>();
    Frames(1);
    Take();

    // The leaf logs nothing here because it was never enabled. The middle object keeps its own
    // switch on, which is what brings it back when the root returns.
    root.SetActive(false);
    EXPECT_EQ(Take(), (Log_{"M.OnDisable"}));
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_TRUE(mid.activeSelf());

    leaf.SetActive(true);  // parent chain inactive: still nothing
    EXPECT_EQ(Take(), Log_{});
    EXPECT_FALSE(leaf.activeInHierarchy());

    root.SetActive(true);
    // Parents come before children. M woke earlier and only enables again, while L wakes for the
    // first time.
    EXPECT_EQ(Take(), (Log_{"M.OnEnable", "L.Awake", "L.OnEnable"}));
    Frames(1);
    // M already had its Start in the first frame, so just L gets one. Fixed steps are left out
    // because this second frame reaches one.
    EXPECT_EQ(Take(false), (Log_{"L.Start", "M.Update", "L.Update", "M.LateUpdate", "L.LateUpdate"}));

    // Reparenting under an inactive object deactivates.
    auto& off = SceneObject::Create("Off");
    off.SetActive(false);
    leaf.transform().SetParent(&off.transform());
    EXPECT_EQ(Take(), (Log_{"L.OnDisable"}));
}

// A throwing hook costs neither the other objects nor the later phases of the same frame. The
// error names the class, the hook and the object.
TEST_F(LifecycleTest, HookExceptionIsLoggedAndFrameGoesOn) {
    auto& bad = SceneObject::Create("Bad").AddComponent<Probe>();
    bad.onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    SceneObject::Create("Good").AddComponent<Probe>();
    Frames(1);
    EXPECT_TRUE(Log::Contains("Probe.Update on \"Bad\": boom", LogLevel::Error));
    const auto log = Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "Good.LateUpdate"), log.end());
}

// Game time advances by at most 0.1 s in a frame, while unscaled time takes the full 0.5 s. At
// 0.02 s a step that gives 0.1 / 0.02 = 5 fixed steps.
TEST_F(LifecycleTest, TimeScaleAndClamping) {
    auto& p = SceneObject::Create("T").AddComponent<Probe>();
    (void)p;
    E().Frame(0.5);  // a long stall: only 0.1 s of game time
    EXPECT_DOUBLE_EQ(Time::time(), 0.1);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.5);
    auto fixedSteps = std::count(g_log.begin(), g_log.end(), "T.FixedUpdate");
    EXPECT_EQ(fixedSteps, 5);
    // Empties the log so that the counts below cover the frozen frames alone. At scale 0 Update
    // still runs in each of the 10 frames, but game time and fixed steps stand still.
    Take();
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_DOUBLE_EQ(Time::time(), 0.1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "T.FixedUpdate"), 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "T.Update"), 10);
}

// A Single load removes the objects of the old scene except those marked to survive. The result is
// checked right after LoadNow, with no frame in between.
TEST_F(LifecycleTest, SurvivesSingleSceneLoad) {
    auto& keep = SceneObject::Create("Keep");
    DontDestroyOnLoad(keep);
    SceneObject::Create("Lose");
    Ref<SceneObject> k(keep);
    SceneManager::Get().LoadNow("Empty", LoadSceneMode::Single);
    EXPECT_TRUE(k);
    EXPECT_NE(SceneObject::Find("Keep"), nullptr);
    EXPECT_EQ(SceneObject::Find("Lose"), nullptr);
}

// Builds the chain A > B > C with a probe on C, plus a separate inactive object with its own probe
// that the default searches must skip.
TEST_F(LifecycleTest, FindingObjectsAndComponents) {
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    b.transform().SetParent(&a.transform());
    auto& c = SceneObject::Create("C");
    c.transform().SetParent(&b.transform());
    auto& pc = c.AddComponent<Probe>();
    auto& hidden = SceneObject::Create("Hidden");
    hidden.AddComponent<Probe>();
    hidden.SetActive(false);

    EXPECT_EQ(SceneObject::Find("C"), &c);
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);  // only active objects
    // The path is relative to the object searched and leaves out its own name.
    EXPECT_EQ(a.FindChild("B/C"), &c);
    EXPECT_EQ(a.FindChild("B/X"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), &pc);
    EXPECT_EQ(FindObjectsOfType<Behaviour>().size(), 1u);  // found through a base class
    EXPECT_EQ(a.GetComponentInChildren<Probe>(), &pc);
    // The search upwards begins at the object itself, so C finds its own Transform and not B's.
    EXPECT_EQ(c.GetComponentInParent<Transform>(), &c.transform());
    EXPECT_EQ(hidden.GetComponentsInChildren<Probe>(true).size(), 1u);
    EXPECT_EQ(hidden.GetComponentsInChildren<Probe>().size(), 0u);
    // A disabled component is skipped by the type search even though its object is active.
    pc.SetEnabled(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

// Follows one child through parenting with and without its world pose kept, then through turns and
// moves. The expected values are exact up to float rounding, hence the tolerance.
TEST_F(LifecycleTest, TransformsThroughTheHierarchy) {
    auto& p = SceneObject::Create("P");
    auto& c = SceneObject::Create("C");
    p.transform().SetPosition({10, 0, 0});
    p.transform().SetLocalEulerAngles({0, 0, 90});
    p.transform().SetLocalScale({2, 2, 2});
    c.transform().SetPosition({10, 2, 0});
    // Local position worked out: (10,2,0) - (10,0,0) = (0,2,0), turned back by 90° gives (2,0,0),
    // divided by the scale 2 gives (1,0,0).
    c.transform().SetParent(&p.transform(), true);  // keeps its world pose
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(c.transform().position(), {10, 2, 0}));
    EXPECT_TRUE(near(c.transform().localPosition(), {1, 0, 0}))
        << c.transform().localPosition().x << "," << c.transform().localPosition().y;  // rotated 90° and scaled 2
    EXPECT_TRUE(near(c.transform().lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(near(c.transform().right(), {1, 0, 0}));  // the world rotation is kept too
    c.transform().SetParent(nullptr, false);              // keeps its local values
    EXPECT_TRUE(near(c.transform().position(), {1, 0, 0}));
    // A quarter turn about the world z axis through the origin takes (1,0,0) to (0,1,0) and turns
    // the object by the same angle.
    c.transform().RotateAround({0, 0, 0}, {0, 0, 1}, 90);
    EXPECT_TRUE(near(c.transform().position(), {0, 1, 0}));
    // Its local rotation of -90° about z came along and the turn undid it: right is world right again.
    c.transform().Translate({1, 0, 0}, Space::Self);
    EXPECT_TRUE(near(c.transform().position(), {1, 1, 0}));
    EXPECT_TRUE(near(ToEuler(Euler({10, 20, 30})), {10, 20, 30}));
    c.transform().SetParent(&p.transform());
    // The child already hangs below p, so this would close a cycle and must be refused.
    EXPECT_THROW(p.transform().SetParent(&c.transform()), Error);
}

namespace {
// The tuple names the sibling types that AddComponent has to provide; the pointers serve just to
// list the types.
class Needy : public Behaviour {
  public:
    using Requires = std::tuple<Probe*>;
};
}  // namespace

TEST_F(LifecycleTest, RequiredSiblingsComeFirstAndOnlyOnce) {
    auto& o = SceneObject::Create("N");
    o.AddComponent<Needy>();
    EXPECT_EQ(o.GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(Take(), (Log_{"N.Awake", "N.OnEnable"}));  // the Probe, added before the Needy
    // A second Needy finds the Probe already there, so no further one is added.
    o.AddComponent<Needy>();
    EXPECT_EQ(o.GetComponents<Probe>().size(), 1u);
}

// Two quit requests give one hook call, and it arrives without another frame being run.
TEST_F(LifecycleTest, ApplicationQuitReachesRunningBehavioursOnce) {
    SceneObject::Create("Q").AddComponent<Probe>();
    Frames(1);
    Take();
    E().Quit();
    E().Quit();
    EXPECT_EQ(Take(), (Log_{"Q.Quit"}));
}

// Two generators with the same seed must be called in the same order, since each draw advances the
// state. With 20000 even draws over 5 buckets about 4000 fall in each, and 300 is more than five
// standard deviations. About 20 values above 0.999 are to be expected, so missing the top would
// show.
TEST(RandomTest, SeededRunsRepeatAndStayInRange) {
    Random a(42), b(42);
    bool sawTop = false;
    std::vector<int> counts(5);
    for (int i = 0; i < 20000; ++i) {
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        const int k = a.Below(5);
        EXPECT_EQ(k, b.Below(5));
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 5);
        ++counts[static_cast<size_t>(k)];
        sawTop |= v > 0.999f;
    }
    EXPECT_TRUE(sawTop);
    for (int c : counts) EXPECT_NEAR(c, 4000, 300);
    // An empty range yields 0 instead of failing.
    EXPECT_EQ(a.Below(0), 0);
}
