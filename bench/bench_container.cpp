// Building a container with 40 bindings (each class injected with two dependencies and
// initialised) against constructing and wiring the same 40 objects by hand.
#include <memory>
#include <tuple>
#include <utility>

#include <benchmark/benchmark.h>

#include "bench/bench_support/Alloc.h"
#include "bench/bench_support/RatioReport.h"
#include "engine/di/Container.h"

namespace {

constexpr int kCount = 40;

// Each service needs the one before it and the one at half its number, rounded down: Service<5>
// takes Service<4> and Service<2>, and Service<1> takes Service<0> twice.
template <int N>
struct Service {
    Service<N - 1>* previous = nullptr;
    Service<N / 2>* half = nullptr;
    int depth = 0;
    // Right only when both dependencies have been initialised already. Service<0> has depth 1, so
    // Service<1> gets 1 + 1 + 1 = 3 and Service<2> gets 3 + 3 + 1 = 7.
    void Init() { depth = previous->depth + half->depth + 1; }
    static void Dependencies(engine::di::Needs<Service>& n) {
        n.Field(&Service::previous);
        n.Field(&Service::half);
        n.Init(&Service::Init);
    }
};

// Ends the recursion: without it Service<0> would ask for Service<-1>.
template <>
struct Service<0> {
    int depth = 0;
    void Init() { depth = 1; }
    static void Dependencies(engine::di::Needs<Service>& n) { n.Init(&Service::Init); }
};

template <int... I>
void BindAll(engine::di::Container& c, std::integer_sequence<int, I...>) {
    (c.Bind<Service<I>>().AsSingle(), ...);
}

template <int... I>
struct ByHand {
    std::tuple<std::unique_ptr<Service<I>>...> objects;
    // A comma fold runs left to right, so the objects are built from 0 upwards and the ones Build
    // points to exist and are initialised.
    explicit ByHand(std::integer_sequence<int, I...>) { (Build<I>(), ...); }
    template <int N>
    void Build() {
        auto& p = std::get<N>(objects);
        p = std::make_unique<Service<N>>();
        if constexpr (N > 0) {
            p->previous = std::get<N - 1>(objects).get();
            p->half = std::get<N / 2>(objects).get();
        }
        p->Init();
    }
};

void ContainerWith40Bindings(benchmark::State& state) {
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        // The container lives inside the loop, so its destruction is timed too, as that of ByHand
        // is below.
        engine::di::Container c;
        BindAll(c, std::make_integer_sequence<int, kCount>{});
        c.Initialize();
        // Reading the last service's depth keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(c.Resolve<Service<kCount - 1>>()->depth);
    }
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void ByHand40Objects(benchmark::State& state) {
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        ByHand h(std::make_integer_sequence<int, kCount>{});
        benchmark::DoNotOptimize(std::get<kCount - 1>(h.objects)->depth);
    }
    state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(ByHand40Objects);
BENCHMARK(ContainerWith40Bindings);

int main(int argc, char** argv) {
    return bench::RunWithRatio(argc, argv, "ContainerWith40Bindings", "ByHand40Objects", "container / by hand");
}
