#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"

using namespace engine;

namespace {
struct Early final : EngineModule {
    static constexpr int kOrder = -50;
    explicit Early(Engine&) {}
    int order() const override { return kOrder; }
    int steps = 0;
    void FixedStep(double) override { ++steps; }
};

// Asks for a module that sorts before it from inside its own step, as a hook run by a module can.
struct Late final : EngineModule {
    static constexpr int kOrder = 50;
    explicit Late(Engine& e) : engine(e) {}
    int order() const override { return kOrder; }
    Engine& engine;
    int steps = 0;
    void FixedStep(double) override {
        ++steps;
        engine.Module<Early>();
    }
};
}  // namespace

TEST(ModuleMadeMidPhase, NoModuleRunsTwiceInOnePhase) {
    Engine e;
    Late& late = e.Module<Late>();
    e.Frame(0.02);
    EXPECT_EQ(late.steps, 1);
    e.Frame(0.02);
    EXPECT_EQ(late.steps, 2);
    EXPECT_EQ(e.Module<Early>().steps, 1);  // from the second step on
}
