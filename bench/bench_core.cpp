// The event bus and the tick relay against a plain loop of virtual calls, and the heap
// allocations of a post and of a relayed frame (expected 0).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support/Alloc.h"
#include "bench/bench_support/RatioReport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/Managers/Event/EventManager.h"
#include "framework/Managers/UpdateManager.h"

using namespace Framework::Managers;
using Framework::Managers::Event::EventKind;

// A game's names for its events: the bus knows only their numbers.
enum class EVENT_TYPE : std::int32_t { STAR_REACHED = 0 };

namespace {

// The compiler may guess the target of a virtual call whose classes it sees and inline it; the
// methods below are kept out of line so that every loop pays for real calls, as the managers'
// loops (in another translation unit) do.

// The baseline: what a hand-written loop over the same objects costs.
struct Plain {
    virtual ~Plain() = default;
    virtual void Call() = 0;
};
struct PlainCounter final : Plain {
    long n = 0;
    [[gnu::noinline]] void Call() override { ++n; }
};

// A listener that is a scene component, as the hero and the win check are.
struct ListenerComponent final : engine::Behaviour, Event::IEventListener {
    long n = 0;
    [[gnu::noinline]] void OnEvent(EventKind, engine::Component*, engine::Object*) override { ++n; }
};

struct Ticker final : Framework::Interfaces::ITick, Framework::Interfaces::ITickFixed, Framework::Interfaces::ITickLate {
    long n = 0;
    [[gnu::noinline]] void Tick() override { ++n; }
    [[gnu::noinline]] void TickFixed() override { ++n; }
    [[gnu::noinline]] void TickLate() override { ++n; }
};

void PlainLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PlainCounter>> owned;
    std::vector<Plain*> items;
    for (int i = 0; i < count; ++i) {
        owned.push_back(std::make_unique<PlainCounter>());
        items.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (size_t i = 0; i < items.size(); ++i) items[i]->Call();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

struct EventSetup {
    engine::Engine e;
    Event::EventManager* em = nullptr;
    std::vector<ListenerComponent*> listeners;
    explicit EventSetup(int count) {
        em = &engine::SceneObject::Create("[EventManager]").AddComponent<Event::EventManager>();
        for (int i = 0; i < count; ++i) {
            auto& l = engine::SceneObject::Create("Listener").AddComponent<ListenerComponent>();
            em->AddListener(EVENT_TYPE::STAR_REACHED, &l);
            listeners.push_back(&l);
        }
    }
};

void PostNotification(benchmark::State& state) {
    EventSetup s(static_cast<int>(state.range(0)));
    engine::Component* sender = &s.em->transform();
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) {
        s.em->PostNotification(EVENT_TYPE::STAR_REACHED, sender, sender);
        benchmark::ClobberMemory();
    }
    state.counters["allocs/post"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same listeners called straight through their interface: what the bus adds is the rest.
void DirectListenerCalls(benchmark::State& state) {
    EventSetup s(static_cast<int>(state.range(0)));
    std::vector<Event::IEventListener*> direct(s.listeners.begin(), s.listeners.end());
    engine::Component* sender = &s.em->transform();
    for (auto _ : state) {
        for (size_t i = 0; i < direct.size(); ++i) direct[i]->OnEvent(EVENT_TYPE::STAR_REACHED, sender, sender);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct TickSetup {
    engine::Engine e;
    UpdateManager* um = nullptr;
    std::vector<std::unique_ptr<Ticker>> tickers;
    explicit TickSetup(int count) {
        um = &engine::SceneObject::Create("[UpdateManager]").AddComponent<UpdateManager>();
        for (int i = 0; i < count; ++i) {
            tickers.push_back(std::make_unique<Ticker>());
            um->AddTo(tickers.back().get());
        }
        e.RunFrames(2, 0.02);  // started, lists warm
    }
};

void UpdateManagerTick(benchmark::State& state) {
    TickSetup s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.um->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void DirectTickCalls(benchmark::State& state) {
    TickSetup s(static_cast<int>(state.range(0)));
    std::vector<Framework::Interfaces::ITick*> direct;
    for (auto& t : s.tickers) direct.push_back(t.get());
    for (auto _ : state) {
        for (size_t i = 0; i < direct.size(); ++i) direct[i]->Tick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A whole engine frame with one physics step: the relay of TickFixed, Tick and TickLate to
// every object, plus the engine's own frame work.
void RelayedFrame(benchmark::State& state) {
    TickSetup s(static_cast<int>(state.range(0)));
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) s.e.Frame(0.02);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(PlainLoop)->Arg(100)->Arg(1000);
BENCHMARK(DirectListenerCalls)->Arg(100);
BENCHMARK(PostNotification)->Arg(100);
BENCHMARK(DirectTickCalls)->Arg(1000);
BENCHMARK(UpdateManagerTick)->Arg(1000);
BENCHMARK(RelayedFrame)->Arg(1000);

// Allocations counted outside the timing loop as well, over a fixed number of calls.
void PrintAllocations() {
    EventSetup ev(100);
    engine::Component* sender = &ev.em->transform();
    ev.em->PostNotification(EVENT_TYPE::STAR_REACHED, sender, sender);
    std::size_t before = bench::AllocationCount();
    for (int i = 0; i < 10000; ++i) ev.em->PostNotification(EVENT_TYPE::STAR_REACHED, sender, sender);
    std::printf("heap allocations per post to 100 listeners: %.4f\n",
                static_cast<double>(bench::AllocationCount() - before) / 10000);

    TickSetup tk(1000);
    before = bench::AllocationCount();
    for (int i = 0; i < 1000; ++i) tk.e.Frame(0.02);
    std::printf("heap allocations per relayed frame over 1000 objects: %.4f\n",
                static_cast<double>(bench::AllocationCount() - before) / 1000);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto ratio = [&](const char* a, const char* b) {
        if (const double r = reporter.Ratio(a, b); r >= 0) std::printf("%-28s / %-16s = %.2f\n", a, b, r);
    };
    std::printf("\n");
    ratio("PostNotification/100", "PlainLoop/100");
    ratio("PostNotification/100", "DirectListenerCalls/100");
    ratio("UpdateManagerTick/1000", "PlainLoop/1000");
    ratio("UpdateManagerTick/1000", "DirectTickCalls/1000");
    ratio("RelayedFrame/1000", "PlainLoop/1000");
    PrintAllocations();
    return 0;
}
