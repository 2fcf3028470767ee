#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

using engine::Signal;

// A callback that disconnects itself and then still uses what it captured: the slot must not be
// freed under it.
TEST(Signal, CallbackDisconnectingItselfKeepsRunningSafely) {
    Signal<int> s;
    std::vector<std::string> seen;
    auto label = std::make_shared<std::string>("self");
    int id = 0;
    id = s.Connect([&, label](int v) {
        s.Disconnect(id);
        seen.push_back(*label + std::to_string(v));
    });
    s.Connect([&](int v) { seen.push_back("other" + std::to_string(v)); });
    s.Raise(1);
    s.Raise(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"self1", "other1", "other2"}));
    EXPECT_EQ(s.size(), 1u);
}

// Connecting many callbacks from inside a callback grows the list while that callback runs.
TEST(Signal, CallbackConnectingOthersRunsThemFromTheNextRaise) {
    Signal<> s;
    auto label = std::make_shared<std::string>("grower");
    int added = 0, ran = 0;
    std::string seen;
    s.Connect([&, label] {
        for (int i = 0; i < 100; ++i) s.Connect([&] { ++ran; });
        added += 100;
        seen = *label;
    });
    s.Raise();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(seen, "grower");
    s.Raise();
    EXPECT_EQ(ran, 100);
    EXPECT_EQ(added, 200);
}

// A raise inside a raise that disconnects earlier slots must not shift the outer walk.
TEST(Signal, NestedRaiseWithDisconnectKeepsTheOuterWalk) {
    Signal<int> s;
    std::vector<int> calls;
    int first = 0;
    first = s.Connect([&](int depth) {
        calls.push_back(10 + depth);
        if (depth == 0) {
            s.Disconnect(first);
            s.Raise(1);
        }
    });
    s.Connect([&](int depth) { calls.push_back(20 + depth); });
    s.Connect([&](int depth) { calls.push_back(30 + depth); });
    s.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{10, 21, 31, 20, 30}));
    EXPECT_EQ(s.size(), 2u);
}
