// One frame of level 30 in the window (main scene, the level started as the game starts it, its
// UI on show), on a private Xvfb with Mesa's software OpenGL: the draw calls of the frame, the
// frontend's CPU time to submit it and, beside it, the engine frame's own time. Then the same
// level during a blast with every effect of the game running at once (the blast's flash, ring,
// sparks, smoke and shake, a block's pieces, a strong block's puff, the star's sparkle, the win's
// burst of stars, the countdown ring): its draw calls (goal <= 40; more fails the run) and the
// frontend's CPU time for that frame beside the frame without effects (goal <= 1.3; fails only
// with --strict, timings on a shared machine being what they are).
//
//   scripts/with-xvfb build/release/bin/bench_window [--strict]   (started without a display, it does this itself)
#include <unistd.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/bench_support/BenchWindow.h"
#include "bench/bench_support/Display.h"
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
#include "engine/assets/ClonePool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectWorld.h"
#include "engine/render/ParticleEmitter.h"
#include "game/Level/LevelSession.h"
#include "game/Commands/LoadLevelCommand.h"
#include "game/Level/LevelLoader.h"
#include "game/Level/WinCheck.h"
#include "game/Touch/AnimationEffectCreator.h"
#include "game/Touch/Explosion3D.h"

namespace {

struct Game {
    engine::MemorySettingsStore store;
    engine::SettingsStore::Scope scope{store};
    engine::Engine engine{engine::Engine::Options{.assets = TS_SOURCE_ASSETS_DIR}};
    std::unique_ptr<engine::sdl::Frontend> window;

    Game() {
        RegisterGameComponents();
        window = bench::OpenBenchWindow(engine);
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
    // Every effect at once, as a blast in the middle of the countdown would have them, a few
    // frames in; they stay as they are while only drawing runs.
    void StartEveryEffect() {
        auto* root = engine::FindObjectOfType<engine::di::ContainerRoot>();
        engine::SceneObject& level = root->Resolve<LevelLoader>()->levelFolder->gameObject().child(0);
        auto at = [&](const char* name) { return level.FindChild(name); };
        // The hero on the star: its sparkle, and the countdown after the win check's delay.
        engine::Transform& hero = at("Hero")->transform();
        root->Resolve<LevelSession>()->StarReached(hero);
        auto* win = engine::FindObjectOfType<WinCheck>();
        for (int i = 0; i < 120 && !(win->bg && win->bg->activeSelf()); ++i) Step(1);
        countdown = win->bg.get();
        auto* effects = engine::FindObjectOfType<AnimationEffectCreator>();
        effects->BlockBroken(*at("Block1"));
        effects->StrongTapped(*at("Strong1"));
        at("Tnt1")->GetComponent<Explosion3D>()->Boom();
        engine::ClonePool::For(engine::Resources::Load<engine::Template>("Effects/WinBurst"))
            .Take(hero.position(), glm::quat(1, 0, 0, 0));
        Step(3);
        effectRoots.clear();
        for (engine::ParticleEmitter* e : engine.Module<engine::EffectWorld>().emitters()) {
            engine::SceneObject* r = &e->gameObject();
            while (r->transform().parent()) r = &r->transform().parent()->gameObject();
            if (std::find(effectRoots.begin(), effectRoots.end(), r) == effectRoots.end()) effectRoots.push_back(r);
        }
        for (engine::SceneObject* r : effectRoots) Layer(*r, kEffectLayer);
    }
    // The frame with its effects drawn, or the same frame without them.
    void ShowEffects(bool on) {
        engine::Camera::main()->cullingMask = on ? ~0 : ~(1 << kEffectLayer);
        if (countdown) countdown->SetActive(on);
    }
    static void Layer(engine::SceneObject& o, int layer) {
        o.SetLayer(layer);
        for (int i = 0; i < o.childCount(); ++i) Layer(o.child(i), layer);
    }
    static constexpr int kEffectLayer = 30;
    std::vector<engine::SceneObject*> effectRoots;
    engine::SceneObject* countdown = nullptr;
    bool dirty = true;  // engine frames ran since the effects were started

    // The frame to draw: level 30 (started again when engine frames have moved it on) during a
    // blast with every effect running, drawn with them or without them.
    void Prepare(bool effects) {
        if (dirty) {
            auto* root = engine::FindObjectOfType<engine::di::ContainerRoot>();
            root->Resolve<engine::di::CommandDispatcher>()->Dispatch<LoadLevelCommand>({std::any(std::int32_t{30})});
            Step(60);
            StartEveryEffect();
            dirty = false;
        }
        ShowEffects(effects);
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
    g.dirty = true;
}

// DrawFrame also shows the frame; the time taken here is the main thread's CPU time of the
// submission, measured inside it (Mesa's software rasteriser works on threads of its own).
void BM_FrontendSubmit(benchmark::State& state) {
    Game& g = TheGame();
    g.Prepare(false);
    int calls = 0;
    for (auto _ : state) {
        g.window->DrawFrame();
        state.SetIterationTime(g.window->stats().submitMs / 1000.0);
        calls = g.window->stats().drawCalls;
    }
    state.counters["draw_calls"] = calls;
}

// The same frame during a blast with every effect running.
void BM_FrontendSubmitEffects(benchmark::State& state) {
    Game& g = TheGame();
    g.Prepare(true);
    int calls = 0;
    for (auto _ : state) {
        g.window->DrawFrame();
        state.SetIterationTime(g.window->stats().submitMs / 1000.0);
        calls = g.window->stats().drawCalls;
    }
    state.counters["draw_calls"] = calls;
    state.counters["particles"] = g.engine.Module<engine::EffectWorld>().particleCount();
}

}  // namespace

BENCHMARK(BM_EngineLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontendSubmit)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontendSubmitEffects)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::EnsureDisplay(argc, argv, "bench_window", TS_SOURCE_ASSETS_DIR);
    engine::Log::SetLevel(engine::LogLevel::Warning);
    // --strict: the timing goal fails the run too (the counts always do).
    bool strict = false;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::string(argv[i]) == "--strict")
            strict = true;
        else
            rest.push_back(argv[i]);
    }
    argc = static_cast<int>(rest.size());
    argv = rest.data();
    if (!bench::InitInterleaved(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Game& g = TheGame();
    int failed = 0;
    g.Prepare(false);
    g.window->DrawFrame();
    std::printf("draw calls of a level 30 frame: %d (goal <= 40)\n", g.window->stats().drawCalls);
    failed += g.window->stats().drawCalls > 40;
    g.Prepare(true);
    g.window->DrawFrame();
    const int effectCalls = g.window->stats().drawCalls;
    std::printf("draw calls of level 30 during a blast with every effect running (%d particles): %d (goal <= 40)\n",
                g.engine.Module<engine::EffectWorld>().particleCount(), effectCalls);
    failed += effectCalls > 40;
    const double r = reporter.Ratio("BM_FrontendSubmit/manual_time", "BM_EngineLevelFrame");
    if (r >= 0) std::printf("ratio frontend submit / engine frame: %.3f\n", r);
    const double fx = reporter.Ratio("BM_FrontendSubmitEffects/manual_time", "BM_FrontendSubmit/manual_time");
    if (fx >= 0) {
        std::printf("ratio frontend submit with every effect / without: %.3f (goal <= 1.3%s)\n", fx,
                    strict ? "" : "; fails only with --strict");
        if (strict && fx > 1.3) ++failed;
    }
    benchmark::Shutdown();
    if (failed) std::fprintf(stderr, "bench_window: %d goal(s) missed\n", failed);
    return failed ? 1 : 0;
}
