#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/physics2d/PhysicsWorld2D.h"

using namespace engine;

namespace {
// Outside the engine's module list: runs after the listed modules, in the order made.
struct Counting final : EngineModule {
    explicit Counting(Engine&) {}
    int steps = 0;
    void FixedStep(double) override { ++steps; }
};

// Asks for another module from inside its own step, as a hook run by a module can.
template <class Other>
struct Asking final : EngineModule {
    explicit Asking(Engine& e) : engine(e) {}
    Engine& engine;
    int steps = 0;
    void FixedStep(double) override {
        ++steps;
        engine.Module<Other>();
    }
};

static_assert(kModuleRank<InputSystem> < kModuleRank<PhysicsWorld> && kModuleRank<PhysicsWorld> < kModuleRank<PhysicsWorld2D>);
static_assert(kModuleRank<Counting> == ModuleOrder::size);
}  // namespace

TEST(ModuleMadeMidPhase, AModulePlacedBeforeTheRunningOneMakesNoModuleRunTwice) {
    Engine e;
    auto& asking = e.Module<Asking<PhysicsWorld2D>>();
    e.Frame(0.02);
    EXPECT_EQ(asking.steps, 1);
    EXPECT_NE(e.FindModule<PhysicsWorld2D>(), nullptr);
    e.Frame(0.02);
    EXPECT_EQ(asking.steps, 2);
}

TEST(ModuleMadeMidPhase, AModulePlacedAfterTheRunningOneRunsInTheSamePhase) {
    Engine e;
    auto& asking = e.Module<Asking<Counting>>();
    e.Frame(0.02);
    EXPECT_EQ(asking.steps, 1);
    EXPECT_EQ(e.Module<Counting>().steps, 1);
    e.Frame(0.02);
    EXPECT_EQ(asking.steps, 2);
    EXPECT_EQ(e.Module<Counting>().steps, 2);
}
