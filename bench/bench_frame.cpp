// One frame of 1,000 objects with a frame hook each, against a plain loop making the same 1,000
// virtual calls; and the heap allocations of a steady-state frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_support/Alloc.h"
#include "bench/bench_support/RatioReport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

// Both the world size and the items processed use this count, so the two benchmarks report rates
// per object on the same scale.
constexpr int kObjects = 1000;

class Spinner : public engine::Behaviour {
  public:
    double angle = 0;
    void Update() override { angle += 0.5; }
};

struct World {
    engine::Engine engine;
    std::vector<engine::Behaviour*> spinners;
    World() {
        // The list keeps the order of creation and holds only Spinners, which the downcast in
        // BM_PlainLoop relies on.
        for (int i = 0; i < kObjects; ++i) spinners.push_back(&engine::SceneObject::Create("S").AddComponent<Spinner>());
        engine.RunFrames(3);  // past the before-first-frame hooks
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World w;
    // The world is built before the loop, so its creation and first three frames stay out of the
    // timing.
    for (auto _ : state) w.engine.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// The same 1,000 components, their frame hooks called in a plain loop.
void BM_PlainLoop(benchmark::State& state) {
    World w;
    std::vector<Spinner*> list;
    for (auto* b : w.spinners) list.push_back(static_cast<Spinner*>(b));
    for (auto _ : state) {
        for (size_t i = 0; i < list.size(); ++i) {
            engine::Behaviour* b = list[i];
            // The comma operator runs DoNotOptimize for its effect and then yields b, so the
            // compiler must treat the pointer as unknown when the call is made.
            static_cast<Spinner*>(benchmark::DoNotOptimize(b), b)->Update();
        }
        // Makes the compiler treat the angles as read here, so it cannot merge the additions of
        // successive passes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_EngineFrame);
BENCHMARK(BM_PlainLoop);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    // The names must match the registered functions; a negative ratio prints nothing.
    if (const double r = rep.Ratio("BM_EngineFrame", "BM_PlainLoop"); r >= 0)
        std::printf("frame of %d objects / plain loop of %d virtual calls: %.2fx\n", kObjects, kObjects, r);

    World w;
    // Read after the world is built, so set-up allocations are not counted; 250 blocks over the
    // 100 frames would print 2.50.
    const std::size_t before = bench::AllocationCount();
    for (int i = 0; i < 100; ++i) w.engine.Frame(1.0 / 60.0);
    const std::size_t after = bench::AllocationCount();
    std::printf("heap allocations per steady-state frame: %.2f\n", static_cast<double>(after - before) / 100.0);
    benchmark::Shutdown();
    return 0;
}
