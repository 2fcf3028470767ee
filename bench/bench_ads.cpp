// The cost of revenue reports to the frame, in the running game (main scene with its ad
// controller, level 30 started as the map starts it, the hero kept rolling to and fro), against
// frames of the same game without them, each pair side by side in one run:
// - the goal: a frame in which 8 reports start (8 paid impressions delivered by the ad layer in
//   the frame), against a local HTTPS endpoint that this program starts (the requests connect and
//   shake hands meanwhile), over a quiet frame of play; both are frames as a player sees them:
//   events, the engine frame and the drawing, in a window on a private Xvfb (Mesa's software
//   OpenGL). Measured in the main thread's CPU time, the goal is at most 1.05;
// - the same pair headless (the engine frame alone, about a microsecond), and the main thread's
//   time that starting the 8 reports adds, for information;
// - a frame while 8 reports are in flight to an endpoint that holds them, against a frame with
//   none, headless, in wall-clock time.
// With --strict the program fails when the goal is missed.
//
//   build/release/bin/bench_ads [--strict]   (started without a display, it runs itself under scripts/with-xvfb)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support/Alloc.h"
#include "bench/bench_support/BenchWindow.h"
#include "bench/bench_support/Display.h"
#include "bench/bench_support/RatioReport.h"
#include "engine/ads/AdMediation.h"
#include "engine/backend/sdl/Frontend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ContainerRoot.h"
#include "engine/http/HttpClient.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "game/Ads/AdsController.h"
#include "game/GameComponents.h"
#include "game/Level/Hero.h"
#include "game/Level/LevelSession.h"
#include "game/Level/GameControlModel.h"
#include "tests/support/LoopbackServer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kReports = 8;
constexpr double kGoal = 1.05;

struct Game {
    engine::MemorySettingsStore settings;
    engine::SettingsStore::Scope scope{settings};
    LoopbackServer server;
    std::filesystem::path ca;
    engine::Engine engine{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    std::unique_ptr<engine::sdl::Frontend> window;
    engine::Rigidbody* hero = nullptr;
    long frame = 0;

    // `tls`: the endpoint speaks HTTPS with a certificate the client is given to trust. `hold`:
    // it holds every request. `drawn`: in a window.
    Game(bool tls, bool hold, bool drawn) : server(tls, tls ? 1000 : 1) {
        engine::Log::SetConsole(false);
        if (hold) server.Hold(std::chrono::seconds(60));
        engine::ads::AdsSettings s;
        s.revenueUrl = server.base();
        engine.Module<engine::ads::AdMediation>().Configure(s);
        if (tls) {
            ca = std::filesystem::temp_directory_path() / ("ts-bench-ads-" + std::to_string(server.port()) + ".pem");
            std::ofstream(ca) << server.certificatePem();
            engine::http::HttpClient::Options o;
            o.caFile = ca.string();
            engine.Module<engine::http::HttpClient>().SetOptions(o);
        }
        RegisterGameComponents();
        if (drawn) window = bench::OpenBenchWindow(engine);
        engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        Frame();
        StartLevel();
    }
    ~Game() {
        server.Release();
        if (!ca.empty()) std::filesystem::remove(ca);
    }

    void StartLevel() {
        engine::FindObjectOfType<engine::di::ContainerRoot>()->Resolve<GameControlModel>()->LoadLevel(30);
        for (int i = 0; i < 60; ++i) Frame();
        hero = engine::FindObjectOfType<Hero>()->gameObject().GetComponent<engine::Rigidbody>();
    }
    // A frame of play: the hero rolled to and fro every half second (so it stays on its ledge),
    // then events, the engine frame and, in the window, the drawing.
    void Frame(bool draw = true) {
        if (hero) {
            const glm::vec3 v = hero->velocity();
            hero->SetVelocity({(frame / 30) % 2 ? -0.6f : 0.6f, v.y, v.z});
        }
        ++frame;
        if (window) window->PollEvents();
        engine.Frame(kFrame);
        if (window && draw) window->DrawFrame();
    }
    // Between timed frames: a level that came to an end starts again.
    void KeepPlaying() {
        if (engine::FindObjectOfType<engine::di::ContainerRoot>()->Resolve<LevelSession>()->decided()) StartLevel();
    }

    // Paid impressions, delivered by the ad layer inside the next frame as the SDK's are.
    void PostImpressions(int n) {
        auto& ads = engine::ads::AdMediation::Get();
        for (int i = 0; i < n; ++i)
            ads.Post([&ads] {
                engine::ads::AdInfo info;
                info.networkName = "House";
                info.revenue = 0.01;
                info.revenuePrecision = "exact";
                ads.Rewarded.OnAdRevenuePaidEvent.Raise("unit", info);
            });
    }
    // Frames (not drawn) with real time between them until nothing is under way (or `limit`
    // passed).
    bool Settle(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto& http = engine::http::HttpClient::Get();
        const auto end = std::chrono::steady_clock::now() + limit;
        while (http.inFlight() + http.queued() > 0) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame(false);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
};

Game& Drawn() {
    static Game g(true, false, true);
    return g;
}

// Heap allocations per frame, over 600 frames after the timed ones.
double AllocationsPerFrame(Game& g) {
    const size_t before = bench::AllocationCount();
    for (int i = 0; i < 600; ++i) g.engine.Frame(kFrame);
    return static_cast<double>(bench::AllocationCount() - before) / 600.0;
}

// Both measured the same way: the untimed part settles the network, then one frame is timed.
void FrameAfterSettling(benchmark::State& state, Game& g, int reports) {
    g.PostImpressions(kReports);  // connections and certificates warmed once, as in a game
    g.Frame();
    if (!g.Settle()) state.SkipWithError("the local HTTPS endpoint did not answer");
    size_t sent = 0;
    const size_t answeredBefore = g.server.count();
    for (auto _ : state) {
        state.PauseTiming();
        g.Settle();
        g.KeepPlaying();
        if (reports > 0) g.PostImpressions(reports);
        state.ResumeTiming();
        g.Frame();
        sent += static_cast<size_t>(reports);
    }
    g.Settle();
    state.counters["answered"] = static_cast<double>(g.server.count() - answeredBefore);
    state.counters["reportsStarted"] = static_cast<double>(sent);
}

void BM_QuietFrame(benchmark::State& state) { FrameAfterSettling(state, Drawn(), 0); }
void BM_FrameStartingEightReports(benchmark::State& state) { FrameAfterSettling(state, Drawn(), kReports); }

void BM_HeadlessQuietFrame(benchmark::State& state) {
    Game g(true, false, false);
    FrameAfterSettling(state, g, 0);
}
void BM_HeadlessFrameStartingEightReports(benchmark::State& state) {
    Game g(true, false, false);
    FrameAfterSettling(state, g, kReports);
}

void Wait8InFlight(Game& g) {
    g.PostImpressions(kReports);
    auto& http = engine::http::HttpClient::Get();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (g.server.count() < static_cast<size_t>(kReports) && std::chrono::steady_clock::now() < end) {
        g.engine.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (http.inFlight() != static_cast<size_t>(kReports)) std::fprintf(stderr, "only %zu reports in flight\n", http.inFlight());
}

void BM_FrameNoReports(benchmark::State& state) {
    Game g(false, true, false);
    for (auto _ : state) g.engine.Frame(kFrame);
    state.counters["allocsPerFrame"] = AllocationsPerFrame(g);
}

void BM_FrameEightReportsInFlight(benchmark::State& state) {
    Game g(false, true, false);
    Wait8InFlight(g);
    for (auto _ : state) g.engine.Frame(kFrame);
    state.counters["allocsPerFrame"] = AllocationsPerFrame(g);
    state.counters["inFlight"] = static_cast<double>(engine::http::HttpClient::Get().inFlight());
}

// Each timed frame waits (untimed) for the network before it: a fixed count keeps the run short.
BENCHMARK(BM_QuietFrame)->Iterations(100);
BENCHMARK(BM_FrameStartingEightReports)->Iterations(100);
BENCHMARK(BM_HeadlessQuietFrame)->Iterations(300);
BENCHMARK(BM_HeadlessFrameStartingEightReports)->Iterations(300);
BENCHMARK(BM_FrameNoReports);
BENCHMARK(BM_FrameEightReportsInFlight);

// Notes the main thread's CPU time of every run beside the wall-clock times.
class CpuRatioReporter : public bench::RatioReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        RatioReporter::ReportRuns(runs);
        for (const Run& r : runs) cpu_[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    // By the benchmark's name before its arguments ("…/iterations:300"), the median when
    // repeated; negative when it did not run.
    double Cpu(const std::string& name) const {
        double single = -1;
        for (const auto& [key, value] : cpu_) {
            if (key.rfind(name + "/", 0) != 0 && key != name) continue;
            if (key.ends_with("_median")) return value;
            if (key.find('_', name.size()) == std::string::npos) single = value;
        }
        return single;
    }
    double CpuRatio(const std::string& subject, const std::string& baseline) const {
        const double s = Cpu(subject), b = Cpu(baseline);
        return s < 0 || b <= 0 ? -1 : s / b;
    }

  private:
    std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    bench::EnsureDisplay(argc, argv, "bench_ads", TS_SOURCE_ASSETS_DIR);
    engine::Log::SetLevel(engine::LogLevel::Warning);
    bool strict = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--strict") == 0)
            strict = true;
        else
            args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    if (!bench::InitInterleaved(n, args.data())) return 1;
    CpuRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double inFlight = reporter.Ratio("BM_FrameEightReportsInFlight", "BM_FrameNoReports");
    if (inFlight >= 0)
        std::printf("ratio frame with 8 reports in flight / frame with none (headless, wall-clock): %.3f\n", inFlight);
    const double quietHeadless = reporter.Cpu("BM_HeadlessQuietFrame");
    const double startingHeadless = reporter.Cpu("BM_HeadlessFrameStartingEightReports");
    if (quietHeadless > 0 && startingHeadless >= 0)
        std::printf(
            "main-thread CPU time that starting 8 HTTPS reports adds to a frame: %.2f us (headless frame %.2f us -> %.2f us, "
            "ratio %.2f; not the goal: the engine frame alone is no frame a player sees)\n",
            (startingHeadless - quietHeadless) / 1000.0, quietHeadless / 1000.0, startingHeadless / 1000.0,
            startingHeadless / quietHeadless);
    int code = 0;
    const double starting = reporter.CpuRatio("BM_FrameStartingEightReports", "BM_QuietFrame");
    if (starting >= 0) {
        const bool met = starting <= kGoal;
        std::printf(
            "ratio CPU time, frame starting 8 HTTPS reports / quiet frame (level 30, hero rolling, drawn in a 540x960 window: "
            "%.0f us): %.3f (goal <= %.2f%s)\n",
            reporter.Cpu("BM_QuietFrame") / 1000.0, starting, kGoal,
            met      ? ""
            : strict ? ", MISSED"
                     : ", missed");
        if (strict && !met) code = 1;
    }
    benchmark::Shutdown();
    return code;
}
