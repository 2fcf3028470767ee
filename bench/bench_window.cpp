// One frame of level 30 in the window (main scene, the level started as the game starts it, its
// UI on show), on a private Xvfb with Mesa's software OpenGL: the draw calls of the frame, the
// frontend's CPU time to submit it and, beside it, the engine frame's own time.
//
//   scripts/with-xvfb build/release/bin/bench_window   (started without a display, it does this itself)
#include <unistd.h>

#include <any>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/bench_support/RatioReport.h"
#include "engine/backend/sdl/Frontend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerRoot.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "game/GameComponents.h"
#include "engine/di/CommandDispatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"
#include "game/Commands/LoadLevelCommand.h"

namespace {

struct Game {
    engine::MemorySettingsStore store;
    engine::SettingsStore::Scope scope{store};
    engine::Engine engine{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    std::unique_ptr<engine::sdl::Frontend> window;

    Game() {
        RegisterGameComponents();
        engine::sdl::FrontendOptions o;
        o.dataDir = "/tmp/tumblestar-bench";
        o.vsync = false;
        o.width = 540;
        o.height = 960;
        o.remember = false;
        window = std::make_unique<engine::sdl::Frontend>(engine, o);
        engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        Step(2);
        // Menu, map, then level 30 as the map's item starts it: the in-game bar comes with it.
        engine::EventSystem::current().ClickButton("Play");
        Step(10);
        auto* root = engine::FindObjectOfType<engine::di::ContainerRoot>();
        root->Resolve<engine::di::CommandDispatcher>()->Dispatch<LoadLevelCommand>({std::any(std::int32_t{30})});
        Step(60);
        if (!engine::UiScreen::IsShown("level")) std::fprintf(stderr, "bench_window: level 30 is not on show\n");
    }
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            engine.Frame(1.0 / 60.0);
            window->DrawFrame();
        }
    }
};

Game& TheGame() {
    static Game g;
    return g;
}

void BM_EngineLevelFrame(benchmark::State& state) {
    Game& g = TheGame();
    for (auto _ : state) g.engine.Frame(1.0 / 60.0);
}

// DrawFrame also shows the frame; the time taken here is the main thread's CPU time of the
// submission, measured inside it (Mesa's software rasteriser works on threads of its own).
void BM_FrontendSubmit(benchmark::State& state) {
    Game& g = TheGame();
    int calls = 0;
    for (auto _ : state) {
        g.window->DrawFrame();
        state.SetIterationTime(g.window->stats().submitMs / 1000.0);
        calls = g.window->stats().drawCalls;
    }
    state.counters["draw_calls"] = calls;
}

}  // namespace

BENCHMARK(BM_EngineLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontendSubmit)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        // No display: run again under a private X server.
        const std::string script = std::string(TS_SOURCE_ASSETS_DIR) + "/../scripts/with-xvfb";
        std::vector<char*> args{const_cast<char*>(script.c_str())};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execv(script.c_str(), args.data());
        std::perror("bench_window: cannot start scripts/with-xvfb");
        return 1;
    }
    engine::Log::SetLevel(engine::LogLevel::Warning);
    if (!bench::InitInterleaved(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Game& g = TheGame();
    g.window->DrawFrame();
    std::printf("draw calls of a level 30 frame: %d (goal <= 40)\n", g.window->stats().drawCalls);
    const double r = reporter.Ratio("BM_FrontendSubmit/manual_time", "BM_EngineLevelFrame");
    if (r >= 0) std::printf("ratio frontend submit / engine frame: %.3f\n", r);
    benchmark::Shutdown();
    return 0;
}
