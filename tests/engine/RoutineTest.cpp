/*
 * Checks when coroutines and delayed calls on a behaviour resume, and what stops them. Runner's
 * routines write down each step, mostly with the frame count, so a test can start one, run frames
 * and read off in which frame it went on. In the tests a bare Frames(n) runs engine frames, while
 * r.Frames(n) creates a routine that has to be passed to StartCoroutine.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Runner : public Behaviour {
  public:
    std::vector<std::string> steps;

    // Logs before each wait and once more after the last, so n waits give n + 1 entries.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame " + std::to_string(i) + " @" + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
        steps.push_back("frames done @" + std::to_string(Time::frameCount()));
    }
    Routine Wait(double s) {
        steps.push_back("wait");
        co_await Seconds{s};
        steps.push_back("waited @" + std::to_string(Time::frameCount()));
    }
    // The inner routine takes its first step inside StartCoroutine, so "frame 0" directly follows
    // "outer".
    Routine Outer() {
        steps.push_back("outer");
        co_await StartCoroutine(Frames(2));
        steps.push_back("outer done @" + std::to_string(Time::frameCount()));
    }
    // Takes a pointer so that the test can change the flag while the routine is suspended. The
    // flag must outlive the routine.
    Routine Poll(const bool* flag) {
        co_await Until{[flag] { return *flag; }};
        steps.push_back("flag @" + std::to_string(Time::frameCount()));
    }
};

using RoutineTest = EngineTest;

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    auto h = r.StartCoroutine(r.Frames(2));
    EXPECT_EQ(r.steps, (std::vector<std::string>{"frame 0 @0"}));
    Frames(1);
    Frames(1);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"frame 0 @0", "frame 1 @1", "frames done @2"}));
}

// 29 frames of 1/60 s are just short of 0.5 s and the 30th reaches it. The 100 frozen frames add
// no game time but still count as frames, hence frame 130.
TEST_F(RoutineTest, WaitsScaledSecondsAndFreezesAtTimeScaleZero) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    r.StartCoroutine(r.Wait(0.5));
    Frames(29);  // 0.483 s
    EXPECT_EQ(r.steps.size(), 1u);
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(r.steps.size(), 1u);
    Time::SetTimeScale(1);
    Frames(1);  // 0.5 s of game time
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[1], "waited @130");
}

TEST_F(RoutineTest, WaitsForAnotherRoutineAndForACondition) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    auto outer = r.StartCoroutine(r.Outer());
    bool flag = false;
    r.StartCoroutine(r.Poll(&flag));
    Frames(4);
    EXPECT_TRUE(outer.done());
    EXPECT_EQ(r.steps[0], "outer");
    EXPECT_EQ(r.steps[3], "frames done @2");
    // The outer routine notices the finished inner one a frame later: done at 2, resumed at 3.
    EXPECT_EQ(r.steps[4], "outer done @3");
    flag = true;
    Frames(1);
    EXPECT_EQ(r.steps.back(), "flag @5");
}

// Deactivation ends a routine for good, and its handle reports done at once.
TEST_F(RoutineTest, StopsOnDeactivationAndDestructionAndStaysStopped) {
    auto& a = SceneObject::Create("A").AddComponent<Runner>();
    auto ha = a.StartCoroutine(a.Frames(10));
    Frames(1);
    a.gameObject().SetActive(false);
    EXPECT_TRUE(ha.done());
    a.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(a.steps.size(), 2u);  // frame 0 and frame 1 only; reactivation does not resume

    auto& b = SceneObject::Create("B").AddComponent<Runner>();
    auto hb = b.StartCoroutine(b.Frames(10));
    Destroy(b.gameObject());
    Frames(3);
    EXPECT_TRUE(hb.done());

    // Starting on an inactive object is refused with a warning.
    a.gameObject().SetActive(false);
    // The refusal returns a finished handle and does not throw.
    EXPECT_TRUE(a.StartCoroutine(a.Frames(1)).done());
    EXPECT_TRUE(Log::Contains("cannot start while the object is inactive", LogLevel::Warning));
}

// A delayed call goes through a registered name and fires in the first frame that reaches its
// delay: 15 / 60 = 0.25 s.
TEST_F(RoutineTest, DelayedCallsByName) {
    auto& r = SceneObject::Create("R").AddComponent<Runner>();
    int fired = 0;
    r.RegisterInvoke("Ping", [&] { ++fired; });
    r.Invoke("Ping", 0.25);
    EXPECT_TRUE(r.IsInvoking("Ping"));
    Frames(14);  // 0.233 s
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(r.IsInvoking("Ping"));

    r.Invoke("Ping", 0.1);
    r.CancelInvoke("Ping");
    Frames(20);
    EXPECT_EQ(fired, 1);

    try {
        // An unknown name fails at the call itself, not when the delay runs out.
        r.Invoke("Pong", 1);
        FAIL() << "unknown name accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("has no method named \"Pong\""), std::string::npos) << e.what();
    }

    // Nothing runs for a destroyed component.
    r.Invoke("Ping", 0.05);
    Destroy(r);
    Frames(10);
    EXPECT_EQ(fired, 1);
}
