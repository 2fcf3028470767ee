// The cost of revenue reports to the frame: one frame of the running game (main scene with its ad
// controller, level 30 started) while 8 reports are in flight to an endpoint that holds them,
// against the same frame with none in flight, as a ratio in one run. The endpoint is a real HTTP
// server on loopback.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "bench/bench_support/Alloc.h"
#include "bench/bench_support/RatioReport.h"
#include "engine/ads/AdMediation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerRoot.h"
#include "engine/http/HttpClient.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "game/Ads/AdsController.h"
#include "game/GameComponents.h"
#include "game/Level/GameControlModel.h"
#include "tests/support/LoopbackServer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Game {
    engine::MemorySettingsStore settings;
    engine::SettingsStore::Scope scope{settings};
    LoopbackServer server;
    engine::Engine engine;

    explicit Game(int reports) {
        engine::Log::SetConsole(false);
        server.Hold(std::chrono::seconds(60));
        engine::ads::AdsSettings s;
        s.revenueUrl = server.base();
        engine.Module<engine::ads::AdMediation>().Configure(s);
        RegisterGameComponents();
        engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        engine.RunFrames(1, kFrame);
        engine::FindObjectOfType<engine::di::ContainerRoot>()->Resolve<GameControlModel>()->LoadLevel(30);
        engine.RunFrames(60, kFrame);
        for (int i = 0; i < reports; ++i) {
            engine::ads::AdInfo info;
            info.networkName = "House";
            info.revenue = 0.01;
            info.revenuePrecision = "exact";
            engine::ads::AdMediation::Get().Rewarded.OnAdRevenuePaidEvent.Raise("unit", info);
        }
        // Until every report is connected and waiting at the server.
        auto& http = engine::http::HttpClient::Get();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.count() < static_cast<size_t>(reports) && std::chrono::steady_clock::now() < end) {
            engine.Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (http.inFlight() != static_cast<size_t>(reports)) std::fprintf(stderr, "only %zu reports in flight\n", http.inFlight());
    }
    ~Game() { server.Release(); }
};

// Heap allocations per frame, over 600 frames after the timed ones.
double AllocationsPerFrame(Game& g) {
    const size_t before = bench::AllocationCount();
    for (int i = 0; i < 600; ++i) g.engine.Frame(kFrame);
    return static_cast<double>(bench::AllocationCount() - before) / 600.0;
}

void BM_FrameNoReports(benchmark::State& state) {
    Game g(0);
    for (auto _ : state) g.engine.Frame(kFrame);
    state.counters["allocsPerFrame"] = AllocationsPerFrame(g);
}

void BM_FrameEightReportsInFlight(benchmark::State& state) {
    Game g(8);
    for (auto _ : state) g.engine.Frame(kFrame);
    state.counters["allocsPerFrame"] = AllocationsPerFrame(g);
    state.counters["inFlight"] = static_cast<double>(engine::http::HttpClient::Get().inFlight());
}

BENCHMARK(BM_FrameNoReports);
BENCHMARK(BM_FrameEightReportsInFlight);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatio(argc, argv, "BM_FrameEightReportsInFlight", "BM_FrameNoReports", "frame with 8 reports in flight / frame with none");
}
