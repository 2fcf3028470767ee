/*
 * Steps an UpdateManager frame by frame and compares the exact order of the calls it relays. The
 * helper objects append their name and hook to one global list, which Take() hands over and
 * empties between frames. Together the tests fix how registration, changes during a pass,
 * exceptions, the one-second countdown and a change of active scene affect what is relayed.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "framework/Managers/UpdateManager.h"
#include "tests/framework/FrameworkFixture.h"

using namespace Framework::Interfaces;
using Framework::Managers::UpdateManager;

namespace {

std::vector<std::string> g_calls;

// Implements the four tick interfaces, so a single AddTo puts it in each of the manager's lists.
struct All : ITick, ITickFixed, ITickLate, ITickSec {
    explicit All(std::string n) : name(std::move(n)) {}
    std::string name;
    void Tick() override { g_calls.push_back(name + ".Tick"); }
    void TickFixed() override { g_calls.push_back(name + ".TickFixed"); }
    void TickLate() override { g_calls.push_back(name + ".TickLate"); }
    void TickSec() override { g_calls.push_back(name + ".TickSec"); }
};

struct TickAndLate : ITick, ITickLate {
    explicit TickAndLate(std::string n) : name(std::move(n)) {}
    std::string name;
    void Tick() override { g_calls.push_back(name + ".Tick"); }
    void TickLate() override { g_calls.push_back(name + ".TickLate"); }
};

// Matches none of the tick interfaces. The virtual destructor makes it polymorphic, which a
// dynamic_cast from it would need.
struct Unrelated {
    virtual ~Unrelated() = default;
};

// Runs an action from inside its Tick.
struct Actor : ITick {
    Actor(std::string n, std::function<void()> a) : name(std::move(n)), action(std::move(a)) {}
    std::string name;
    std::function<void()> action;
    void Tick() override {
        // The call is noted before the action runs, so it is on record even if the action throws
        // or removes the object.
        g_calls.push_back(name + ".Tick");
        // The tests pass nullptr for objects that do nothing, and calling an empty std::function
        // would throw.
        if (action) action();
    }
};

struct UpdateManagerTest : FrameworkFixture {
    // The call list is global and outlives a test, so it is emptied here for the next one.
    UpdateManagerTest() : um(engine::SceneObject::Create("[UpdateManager]").AddComponent<UpdateManager>()) { g_calls.clear(); }
    UpdateManager& um;
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

// One fixed step per frame at this dt.
constexpr double kStep = 0.02;

TEST_F(UpdateManagerTest, RelaysPhysicsThenFrameThenLateStepsInRegistrationOrder) {
    TickAndLate a("A");
    All b("B");
    um.AddTo(&a);
    um.AddTo(&b);
    e.Frame(kStep);
    // A has no TickFixed, so B opens the list. Each kind of step finishes for both objects before
    // the next kind begins.
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.TickFixed", "A.Tick", "B.Tick", "A.TickLate", "B.TickLate"}));
}

TEST_F(UpdateManagerTest, OneAddToFillsEveryMatchingListAndOneRemoveFromLeavesThemAll) {
    TickAndLate a("A");
    Unrelated u;
    um.AddTo(&a);
    // An object that fits no list is accepted and ignored, both here and when it is removed.
    um.AddTo(&u);
    EXPECT_EQ(um.ticks.size(), 1u);
    EXPECT_EQ(um.ticksLate.size(), 1u);
    EXPECT_TRUE(um.ticksFixes.empty());
    EXPECT_TRUE(um.tickSecs.empty());
    um.RemoveFrom(&a);
    um.RemoveFrom(&u);
    EXPECT_TRUE(um.ticks.empty());
    EXPECT_TRUE(um.ticksLate.empty());
    e.Frame(kStep);
    EXPECT_TRUE(Take().empty());
}

TEST_F(UpdateManagerTest, AnObjectAddedTwiceIsCalledTwiceAndNeedsTwoRemovals) {
    TickAndLate a("A"), b("B");
    um.AddTo(&a);
    um.AddTo(&b);
    um.AddTo(&a);
    e.Frame(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Tick", "B.Tick", "A.Tick", "A.TickLate", "B.TickLate", "A.TickLate"}));
    // From A, B, A this leaves B, A, so the order changes as well as the number of calls.
    um.RemoveFrom(&a);  // the first occurrence goes
    e.Frame(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Tick", "A.Tick", "B.TickLate", "A.TickLate"}));
    um.RemoveFrom(&a);
    e.Frame(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B.Tick", "B.TickLate"}));
}

TEST_F(UpdateManagerTest, AnObjectAddedDuringAPassIsCalledInThatPass) {
    Actor late("Late", nullptr);
    Actor adder("Adder", [&] {
        // The size check limits this to the first pass; otherwise Late would be added again on
        // later ticks. That Late still runs in this frame shows that the pass does not work on a
        // copy of the list.
        if (um.ticks.size() == 1) um.AddTo(&late);
    });
    um.AddTo(&adder);
    e.Frame(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Adder.Tick", "Late.Tick"}));
}

TEST_F(UpdateManagerTest, RemovingTheCurrentElementSkipsTheNextOneInThatPass) {
    Actor* self = nullptr;
    // The lambda captures self by reference and reads it when it runs, so it can be assigned after
    // the object exists.
    Actor leaver("Leaver", [&] { um.RemoveFrom(self); });
    self = &leaver;
    Actor skipped("Skipped", nullptr), last("Last", nullptr);
    um.AddTo(&leaver);
    um.AddTo(&skipped);
    um.AddTo(&last);
    e.Frame(kStep);
    // Removing Leaver at index 0 moves Skipped into its place while the pass goes on to index 1,
    // which is now Last. In the next frame nothing is removed, so Skipped gets its turn.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Leaver.Tick", "Last.Tick"}));
    e.Frame(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Skipped.Tick", "Last.Tick"}));
}

TEST_F(UpdateManagerTest, ThrowingObjectEndsThePassAndTheNextFrameStartsOver) {
    Actor thrower("Thrower", [] { throw std::runtime_error("broken controller"); });
    Actor after("After", nullptr);
    um.AddTo(&thrower);
    um.AddTo(&after);
    e.Frame(kStep);
    // After is not reached in either frame. The exception ends up in the error log instead of
    // leaving Frame, and Thrower stays registered and throws again.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Thrower.Tick"}));
    EXPECT_TRUE(engine::Log::Contains("broken controller", engine::LogLevel::Error));
    e.Frame(kStep);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Thrower.Tick"}));
}

// 1/16 s is exact in binary, so the countdown reaches 0 after exactly 16 frames.
constexpr double kSixteenth = 1.0 / 16;

TEST_F(UpdateManagerTest, TickSecRunsOnTheFrameAfterTheCountdownAndBeforeItsTick) {
    All a("A");
    um.AddTo(&a);
    std::vector<int> secFrames;
    for (int frame = 1; frame <= 40; ++frame) {
        e.Frame(kSixteenth);
        const auto calls = Take();
        const auto sec = std::find(calls.begin(), calls.end(), "A.TickSec");
        if (sec == calls.end()) continue;
        secFrames.push_back(frame);
        // Reading the following element is fine because A.Tick comes later in the same frame.
        EXPECT_EQ(*(sec + 1), "A.Tick") << "frame " << frame;
    }
    // 16 frames count one second down; the frame that runs TickSec does not count.
    EXPECT_EQ(secFrames, (std::vector<int>{17, 34}));
}

TEST_F(UpdateManagerTest, OvershootIsDroppedSoALongFrameGivesOneTickSec) {
    All a("A");
    um.AddTo(&a);
    e.Frame(kStep);  // Start: the manager is stepping now
    Take();
    um.sec = 0.05f;
    e.Frame(0.1);  // down to -0.05
    e.Frame(0.1);  // TickSec; sec back to exactly 1, not 0.95
    const auto calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.TickSec"), 1);
    // An exact comparison works because the countdown is set back to 1, not increased by 1: -0.05
    // + 1 would give 0.95.
    EXPECT_EQ(um.sec, 1.0f);
}

TEST_F(UpdateManagerTest, AtTimeScaleZeroTheCountdownStopsAndTickSecNeverRuns) {
    All a("A");
    um.AddTo(&a);
    // Scaled time no longer advances, so nothing is taken off the countdown, while Tick still runs
    // once for each of the 200 frames.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 200; ++i) e.Frame(kStep);
    const auto calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.TickSec"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.Tick"), 200);
    EXPECT_EQ(um.sec, 1.0f);
}

TEST_F(UpdateManagerTest, AfterTheActiveSceneChangesNothingIsRelayedAnyMore) {
    All a("A");
    um.AddTo(&a);
    e.Frame(kStep);
    Take();
    engine::SceneManager::SetActiveScene(e.CreateScene("Other"));
    EXPECT_TRUE(um.OnSceneChanged);
    All b("B");
    // Registration still works after the scene change; it is the relaying that has stopped.
    um.AddTo(&b);
    EXPECT_EQ(um.ticks.size(), 2u);
    // 60 frames of 1/16 s make 3.75 s, long enough for TickSec to have come due, so the silence
    // covers that hook as well.
    for (int i = 0; i < 60; ++i) e.Frame(kSixteenth);
    EXPECT_TRUE(Take().empty());
    engine::SceneManager::SetActiveScene(*e.FindScene("Untitled"));  // the flag stays set
    e.Frame(kStep);
    EXPECT_TRUE(Take().empty());
}

// Reads the lists right after the manager's own destroy hook.
struct ProbedUpdateManager : UpdateManager {
    // Points to a variable outside the component, because the component is gone by the time the
    // test reads the result.
    size_t* left = nullptr;
    void OnDestroy() override {
        UpdateManager::OnDestroy();
        *left = ticks.size() + ticksFixes.size() + ticksLate.size() + tickSecs.size();
    }
};

TEST_F(UpdateManagerTest, DestroyingTheManagerEmptiesItsLists) {
    // Starts at a value other than 0, so a destroy hook that did not run cannot pass for emptied
    // lists.
    size_t left = 99;
    auto& probed = engine::SceneObject::Create("Probed").AddComponent<ProbedUpdateManager>();
    probed.left = &left;
    All a("A");
    probed.AddTo(&a);
    e.Frame(kStep);
    engine::Destroy(probed.gameObject());
    // Runs the frame in which the destruction completes and the hook writes its count.
    e.Frame(kStep);
    EXPECT_EQ(left, 0u);
}

}  // namespace
