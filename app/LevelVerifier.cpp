#include "app/LevelVerifier.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/ads/AdMediation.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerRoot.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "framework/Managers/Event/EventManager.h"
#include "game/Configs/GameConfig.h"
#include "game/GameComponents.h"
#include "game/Hints/HintView.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/LevelLoader.h"

namespace {

using Framework::Managers::Event::EVENT_TYPE;
using Framework::Managers::Event::EventManager;
using Framework::Managers::Event::IEventListener;

// Counts the results the level posts.
struct ResultWatch final : IEventListener {
    int wins = 0;
    int losses = 0;
    void OnEvent(EVENT_TYPE type, engine::Component*, engine::Object*) override {
        if (type == EVENT_TYPE::GAME_WIN) ++wins;
        if (type == EVENT_TYPE::GAME_LOOSE) ++losses;
    }
    void Reset() { wins = losses = 0; }
};

std::string Describe(const engine::SceneObject* o) {
    if (!o) return "nothing";
    // Built up step by step: g++ 12 warns (wrongly) about the one-expression form.
    std::string s(1, '"');
    s += o->Path();
    s += '"';
    return s;
}

// The game as it starts: main scene, composition root, one frame run.
struct Game {
    engine::MemorySettingsStore settings;
    engine::SettingsStore::Scope scope{settings};
    engine::Engine engine;
    engine::di::ContainerRoot* root = nullptr;
    GameControlModel* control = nullptr;
    ResultWatch watch;

    explicit Game(const LevelVerifierOptions& o)
        : engine(engine::Engine::Options{.assets = o.assets, .seed = 1, .screenWidth = o.screenWidth, .screenHeight = o.screenHeight}) {
        RegisterGameComponents();
        // Levels are played without adverts: a banner strip or a skip button would take taps meant
        // for blocks, and a skip would start another level under the run.
        engine::ads::AdsSettings noAds;
        noAds.local.fillRate = 0;
        engine.Module<engine::ads::AdMediation>().Configure(noAds);
        engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
        engine.RunFrames(1, o.frameStep);
        root = engine::FindObjectOfType<engine::di::ContainerRoot>();
        if (!root) throw engine::Error("the main scene has no composition root");
        control = root->Resolve<GameControlModel>();
        auto* events = root->Resolve<EventManager>();
        events->AddListener(EVENT_TYPE::GAME_WIN, &watch);
        events->AddListener(EVENT_TYPE::GAME_LOOSE, &watch);
    }
};

}  // namespace

LevelRunResult LevelVerifier::Verify(int level) {
    LevelRunResult r;
    r.level = level;
    const double dt = options_.frameStep;
    try {
        Game g(options_);
        auto run = [&](double seconds, auto&& stop) {
            const double until = engine::Time::time() + seconds - dt / 2;
            while (engine::Time::time() < until) {
                g.engine.Frame(dt);
                simulated_ += dt;
                if (stop()) return true;
            }
            return false;
        };

        // Hint run.
        g.control->LoadLevel(level);
        const double start = engine::Time::time();
        std::vector<std::pair<int, engine::Ref<engine::SceneObject>>> hinted;
        auto* loader = g.root->Resolve<LevelLoader>();
        for (HintView* v : loader->levelFolder->gameObject().GetComponentsInChildren<HintView>(true))
            if (v->hintViewIsActive()) hinted.emplace_back(v->numberOfHit, engine::Ref<engine::SceneObject>(&v->gameObject()));
        std::stable_sort(hinted.begin(), hinted.end(), [](auto& a, auto& b) { return a.first < b.first; });
        auto decided = [&] { return g.watch.wins > 0 || g.watch.losses > 0; };
        run(options_.settleSeconds, decided);
        for (auto& [number, block] : hinted) {
            if (decided()) break;
            if (!block || !block->activeInHierarchy()) {
                r.hintNote = "hinted block " + std::to_string(number) + " is gone before its tap";
                break;
            }
            engine::Camera* cam = engine::Camera::main();
            if (!cam) throw engine::Error("the main scene has no main camera");
            const glm::vec3 screen = cam->WorldToScreenPoint(block->transform().position());
            engine::RaycastHit hit;
            engine::SceneObject* got = engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit, 500) ? hit.gameObject : nullptr;
            if (got != block.get()) {
                r.hintNote = "tap " + std::to_string(number) + " at (" + std::to_string(static_cast<int>(screen.x)) + ", " +
                             std::to_string(static_cast<int>(screen.y)) + ") hits " + Describe(got) + " instead of " +
                             Describe(block.get());
                break;
            }
            engine::InputFeed::PointerDown(screen.x, screen.y);
            ++r.taps;
            g.engine.Frame(dt);
            simulated_ += dt;
            engine::InputFeed::PointerUp(screen.x, screen.y);
            run(options_.tapInterval - dt, decided);
        }
        if (r.hintNote.empty()) {
            if (!decided()) run(options_.waitSeconds, decided);
            if (g.watch.losses > 0) r.hintNote = "lost (GAME_LOOSE) at " + std::to_string(engine::Time::time() - start) + " s";
            else if (g.watch.wins == 0) r.hintNote = "not won within " + std::to_string(static_cast<int>(options_.waitSeconds)) + " s";
            else {
                r.hintPassed = true;
                r.winTime = engine::Time::time() - start;
            }
        }

        // Idle run.
        g.watch.Reset();
        g.control->LoadLevel(level);
        run(options_.idleSeconds, decided);
        if (g.watch.wins > 0) r.idleNote = "won without a tap";
        else if (g.watch.losses > 0) r.idleNote = "lost without a tap";
        else r.idlePassed = true;
    } catch (const engine::Error& e) {
        if (r.hintNote.empty() && !r.hintPassed) r.hintNote = e.what();
        else r.idleNote = e.what();
    }
    return r;
}

int LevelVerifier::Run(std::vector<int> levels, std::ostream& out) {
    if (levels.empty()) {
        engine::MemorySettingsStore settings;
        engine::SettingsStore::Scope scope(settings);
        engine::Engine e(engine::Engine::Options{.assets = options_.assets});
        const int max = engine::Resources::Load<GameConfig>("Configs/GameConfig")->maxLevel;
        for (int i = 1; i <= max; ++i) levels.push_back(i);
    }
    const auto wallStart = std::chrono::steady_clock::now();
    simulated_ = 0;
    int passed = 0, failed = 0;
    for (int level : levels) {
        LevelRunResult r = Verify(level);
        char head[64];
        std::snprintf(head, sizeof head, "level %2d: ", level);
        out << head << "hint " << (r.hintPassed ? "pass" : "FAIL");
        if (r.hintPassed) {
            char t[32];
            std::snprintf(t, sizeof t, " (won at %.2f s)", r.winTime);
            out << t;
        } else {
            out << " (" << r.hintNote << ")";
        }
        out << ", idle " << (r.idlePassed ? "pass" : "FAIL");
        if (!r.idlePassed) out << " (" << r.idleNote << ")";
        out << ", taps " << r.taps << "\n";
        (r.passed() ? passed : failed) += 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << "levels: " << passed << " passed, " << failed << " failed\n";
    char speed[96];
    std::snprintf(speed, sizeof speed, "simulated %.1f s in %.2f s of wall-clock time: %.1f simulated seconds per second\n", simulated_,
                  wall, wall > 0 ? simulated_ / wall : 0.0);
    out << speed;
    return failed == 0 ? 0 : 1;
}

int RunVerifyLevels(const std::vector<std::string>& args, const std::string& assets, int screenWidth, int screenHeight) {
    std::vector<int> levels;
    for (const auto& a : args) {
        if (a.empty() || a.size() > 6 || !std::all_of(a.begin(), a.end(), ::isdigit) || std::stoi(a) < 1) {
            std::cerr << "tumblestar verify-levels: expected level numbers (1 or more), got \"" << a << "\"\n";
            return 2;
        }
        levels.push_back(std::stoi(a));
    }
    LevelVerifierOptions o;
    o.assets = assets;
    o.screenWidth = screenWidth;
    o.screenHeight = screenHeight;
    LevelVerifier v(o);
    return v.Run(levels, std::cout);
}
