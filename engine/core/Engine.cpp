#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Recycler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options o)
    : assets_(Paths::FindAssets(o.assets)),
      seed_(o.seed),
      random_(o.seed),
      screenWidth_(o.screenWidth),
      screenHeight_(o.screenHeight),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", 0)),
      previous_(current_) {
    // The engine that was current is kept in previous_ and restored by the destructor, so nested
    // engines must be destroyed in the reverse order of their creation.
    current_ = this;
    startQueue_.reserve(256);
    for (auto& l : lists_) l.items.reserve(1024);
    for (auto& p : phases_) p.reserve(32);
    routines_.reserve(64);
    invokes_.reserve(64);
    destroys_.reserve(256);
    recycled_.reserve(64);
}

Engine::~Engine() {
    // The quit hooks need the scenes and modules intact, so they run before anything is torn down.
    Quit();
    // From here DestroyObjectNow frees pooled clones outright instead of queueing them for their
    // recyclers.
    closing_ = true;
    recycled_.clear();
    // Routines first: their frames may hold handles into the scenes.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    while (!scenes_.empty()) DestroyScene(*scenes_.back());
    DestroyScene(*persistent_);
    // The last in the order first: the loaded assets go last.
    for (auto& p : phases_) p.clear();
    while (!modules_.empty()) {
        std::unique_ptr<EngineModule> m = std::move(modules_.back().module);
        // The slot is emptied before the module is destroyed, so FindModule returns null for it
        // during its own destructor, while modules earlier in the order can still be found.
        moduleSlots_[modules_.back().slot] = nullptr;
        modules_.pop_back();
        m.reset();
    }
    current_ = previous_;
}

void Engine::NoEngine() { throw Error("no engine is running"); }

void Engine::SetScreenSize(int w, int h) {
    // Checked before either value is stored, so a refused call leaves the old size in place.
    if (w <= 0 || h <= 0) throw Error("screen size must be positive");
    screenWidth_ = w;
    screenHeight_ = h;
}

int Screen::width() { return Engine::Current().screenWidth(); }
int Screen::height() { return Engine::Current().screenHeight(); }

// --- scenes --------------------------------------------------------------------------------------

Scene& Engine::activeScene() {
    if (!active_) active_ = &CreateScene("Untitled");
    return *active_;
}

void Engine::SetActiveScene(Scene& scene) { active_ = &scene; }

Scene& Engine::CreateScene(const std::string& name) {
    // Handles count up from 1; the persistent scene was given 0 in the constructor.
    scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
    return *scenes_.back();
}

// With duplicate names the scene created first wins. The persistent scene is not in scenes_ and so
// is not found here.
Scene* Engine::FindScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void Engine::MoveToPersistent(SceneObject& root) {
    auto owned = root.DetachSelf();
    SceneObject* raw = owned.release();
    raw->Attach(std::unique_ptr<SceneObject>(raw), nullptr, persistent_.get());
}

int Engine::ObjectCount() const {
    // The persistent scene is counted too, although it is not part of scenes_.
    int n = persistent_->ObjectCount();
    for (const auto& s : scenes_) n += s->ObjectCount();
    return n;
}

void Engine::DestroyScene(Scene& scene) {
    // DestroyObjectNow detaches the root, which shortens roots_ and lets the loop end. Taking the
    // last one each time stays valid when hooks add or remove roots.
    while (!scene.roots_.empty()) {
        SceneObject& r = *scene.roots_.back();
        // Marked first, so a hook that asks to destroy this root again is turned away by
        // RequestDestroy.
        r.MarkDestroyRequested();
        DestroyObjectNow(r);
    }
    FlushRecycled();
    // The persistent scene is emptied but stays in existence, as the engine refers to it for its
    // whole life.
    if (&scene == persistent_.get()) return;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it == scenes_.end()) return;
    const bool wasActive = active_ == &scene;
    scenes_.erase(it);
    // active_ is a plain pointer and would dangle after the erase. With scenes A, B and C and B
    // active, destroying B makes A active.
    if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// --- modules -------------------------------------------------------------------------------------

std::size_t Engine::NextModuleSlot() {
    // The numbering is shared by every engine in the process, hence the atomic counter.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

void Engine::AddModule(std::size_t slot, std::unique_ptr<EngineModule> m, std::size_t rank) {
    // Slots are per process but this table is per engine, so it may be too short: slot 5 in a
    // table of 2 grows it to 6, with null in the entries between.
    if (slot >= moduleSlots_.size()) moduleSlots_.resize(slot + 1, nullptr);
    moduleSlots_[slot] = m.get();
    auto byRank = [](std::size_t r, const auto& x) { return r < x.rank; };
    for (int p = 0; p < kPhases; ++p) {
        auto& list = phases_[p];
        // The upper bound places a module after those of equal rank, so equal ranks keep their
        // order of creation.
        auto pos = std::upper_bound(list.begin(), list.end(), rank, byRank);
        // Made while this phase walks the modules (a hook asked for it): keep the walk on the
        // module it is at, so that none runs twice.
        if (p == runningPhase_ && static_cast<size_t>(pos - list.begin()) <= phaseCursor_) ++phaseCursor_;
        list.insert(pos, PhaseEntry{rank, m.get()});
    }
    modules_.insert(std::upper_bound(modules_.begin(), modules_.end(), rank, byRank), ModuleEntry{rank, slot, std::move(m)});
}

void Engine::RunModules(unsigned bit) {
    const int phase = std::countr_zero(bit);
    auto& list = phases_[phase];
    runningPhase_ = phase;
    for (phaseCursor_ = 0; phaseCursor_ < list.size(); ++phaseCursor_) {
        EngineModule& m = *list[phaseCursor_].module;
        if (m.idlePhases_ & bit) continue;
        switch (bit) {
            case EngineModule::kFixedStepPhase:
                m.FixedStep(Time::kFixedStep);
                break;
            case EngineModule::kPointerPhase:
                m.PointerPhase();
                break;
            case EngineModule::kAfterUpdatePhase:
                m.AfterUpdate();
                break;
            case EngineModule::kAfterLateUpdatePhase:
                m.AfterLateUpdate();
                break;
            case EngineModule::kSceneLoadingPhase:
                m.SceneLoading();
                break;
            default:
                m.EndFrame();
                break;
        }
        if (m.unusedPhases_ & bit) list.erase(list.begin() + static_cast<long>(phaseCursor_--));
    }
    runningPhase_ = -1;
}

void Engine::AtEndOfFrame(std::function<void()> f) {
    if (!inFrame_) {
        f();
        return;
    }
    endOfFrame_.push_back(std::move(f));
}

// --- the frame -----------------------------------------------------------------------------------

void Engine::ReportHookError(const Component& c, const char* hook, const char* what) {
    Log::Errorf("{}.{} on \"{}\": {}", c.TypeName(), hook, c.gameObject().Path(), what);
}

void Engine::HookFailed(Component& c, const char* hook, const char* what) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) {
        ReportHookError(c, hook, what);
        return;
    }
    Log::Errorf("{}.{} on \"{}\": {}; the {} is disabled", c.TypeName(), hook, c.gameObject().Path(), what, c.TypeName());
    if (!b->enabled_) return;
    b->enabled_ = false;
    try {
        b->RefreshActivity();  // its when-disabled hook, when it was enabled already
    } catch (const std::exception& e) { ReportHookError(c, "OnDisable", e.what()); }
}

void Engine::RunFrames(int count, double dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

void Engine::RunSeconds(double seconds, double dt) {
    // Rounds to the nearest whole frame: 0.04 seconds at 1/60 gives 2.4, plus 0.5 is 2.9, so 2
    // frames run.
    const int n = static_cast<int>(seconds / dt + 0.5);
    RunFrames(n, dt);
}

void Engine::RunBehaviours(unsigned char hook) {
    const int L = hook == Behaviour::kUpdateHook ? 1 : hook == Behaviour::kFixedHook ? 2 : 3;
    RunList& list = lists_[L];
    const size_t n = list.items.size();
    // Long lists fetch the behaviours a few ahead (a prefetch of a hole's null is harmless).
    const size_t ahead = n > 8 ? n - 4 : 0;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list.items[i];
        if (i < ahead) __builtin_prefetch(list.items[i + 4]);
        if (!b || b->destroyRequested_ || (b->hooks_ & (hook << Behaviour::kIdleShift))) continue;
        try {
            if (hook == Behaviour::kUpdateHook)
                b->Update();
            else if (hook == Behaviour::kFixedHook)
                b->FixedUpdate();
            else
                b->LateUpdate();
        } catch (const std::exception& e) {
            ReportHookError(*b,
                            hook == Behaviour::kUpdateHook  ? "Update"
                            : hook == Behaviour::kFixedHook ? "FixedUpdate"
                                                            : "LateUpdate",
                            e.what());
        }
        // The base hook ran: the class does not use it, stop calling it.
        if (!(b->hooks_ & hook) && list.items[i] == b) RemoveFromList(*b, L);
    }
    Compact();
}

void Engine::Frame(double dt) {
    if (inFrame_) throw Error("Engine::Frame called inside a frame");
    frameStarting.Raise(dt);
    inFrame_ = true;
    TimeState& t = time_;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.deltaTime = std::min(dt * t.Scale(), Time::kMaxGameDelta);
    t.time += t.deltaTime;
    t.smoothDeltaTime = t.frameCount == 0 ? t.deltaTime : t.smoothDeltaTime * 0.8 + t.deltaTime * 0.2;
    ++t.frameCount;

    // 1. Before-first-frame hooks of the behaviours that became ready since the last frame.
    // (Each step below that has nothing to do is not entered: most frames of a running level
    // start nothing and end no routine.)
    if (!startQueue_.empty()) RunStarts();
    // 2. The fixed loop: per fixed step, physics hooks, then the physics worlds step and deliver
    //    their collision and trigger hooks (FixedStep).
    RunFixedLoop();
    // 3. The input of this frame is taken in; pointer hooks; UI pointer events (PointerPhase).
    RunModules(EngineModule::kPointerPhase);
    // 4. Frame hooks, routines waiting for the next frame, delayed calls that are due, then
    //    tweens and network replies (AfterUpdate).
    RunBehaviours(Behaviour::kUpdateHook);
    if (!routines_.empty()) RunRoutines();
    if (!invokes_.empty()) RunInvokes();
    RunModules(EngineModule::kAfterUpdatePhase);
    // 5. Late-frame hooks.
    RunBehaviours(Behaviour::kLateHook);
    // 6. The UI's end of frame and the immediate-mode GUI pass (AfterLateUpdate); a window draws
    //    after Frame returns.
    RunModules(EngineModule::kAfterLateUpdatePhase);
    // 7. End of frame: destroy what was marked, in request order; the end-of-frame calls; scenes
    //    loaded in this frame are swapped in (SceneLoading) and what they replace is destroyed;
    //    the modules close the frame (EndFrame).
    RunDestroys();
    if (!endOfFrame_.empty()) RunEndOfFrameCalls();
    RunModules(EngineModule::kSceneLoadingPhase);
    RunDestroys();
    RunModules(EngineModule::kEndFramePhase);
    Compact();
    inFrame_ = false;
}

void Engine::RunEndOfFrameCalls() {
    for (size_t i = 0; i < endOfFrame_.size(); ++i) {
        auto f = std::move(endOfFrame_[i]);
        try {
            f();
        } catch (const std::exception& e) { Log::Errorf("end of frame: {}", e.what()); }
    }
    endOfFrame_.clear();
}

void Engine::RunStarts() {
    const size_t n = startQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        b->startQueued_ = false;
        if (!b->effective_ || b->destroyRequested_ || b->started_) continue;
        b->started_ = true;
        try {
            b->Start();
        } catch (const std::exception& e) { HookFailed(*b, "Start", e.what()); }
        if (b->effective_ && !b->destroyRequested_) AddRunning(*b);
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<long>(n));
}

void Engine::RunFixedLoop() {
    TimeState& t = time_;
    t.accumulator += t.deltaTime;
    const double frameDelta = t.deltaTime;
    // Whole steps are taken and the rest carries over to later frames: were the step 0.02, 0.05
    // accumulated seconds would run two steps and leave 0.01. The small tolerance keeps rounding
    // errors from delaying a step that is due.
    while (t.accumulator + 1e-9 >= Time::kFixedStep) {
        t.accumulator -= Time::kFixedStep;
        t.inFixedStep = true;
        // Hooks inside the loop see the fixed step as their delta time; the frame's own value is
        // put back after each step.
        t.deltaTime = Time::kFixedStep;
        RunBehaviours(Behaviour::kFixedHook);
        RunModules(EngineModule::kFixedStepPhase);
        t.fixedTime += Time::kFixedStep;
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
}

void Engine::Compact() {
    if (!holes_) return;
    holes_ = false;
    for (int l = 0; l < 4; ++l) {
        RunList& list = lists_[l];
        if (!list.holes) continue;
        size_t w = 0;
        for (size_t r = 0; r < list.items.size(); ++r) {
            Behaviour* b = list.items[r];
            if (!b) continue;
            list.items[w] = b;
            // Each behaviour records its own index, so it must follow the move: [A, null, C]
            // becomes [A, C] and C's slot goes from 2 to 1. The order is kept.
            b->slots_[l] = static_cast<int>(w);
            ++w;
        }
        list.items.resize(w);
        list.holes = false;
    }
}

void Engine::AddRunning(Behaviour& b) {
    static constexpr unsigned char bits[4] = {0, Behaviour::kUpdateHook, Behaviour::kFixedHook, Behaviour::kLateHook};
    for (int l = 0; l < 4; ++l) {
        // Lists the behaviour is already in are skipped, so a repeated call adds no duplicates.
        // List 0 takes every behaviour; the others need the hook's bit, so one that uses only
        // Update lands in lists 0 and 1.
        if (b.slots_[l] >= 0 || (l > 0 && !(b.hooks_ & bits[l]))) continue;
        b.slots_[l] = static_cast<int>(lists_[l].items.size());
        lists_[l].items.push_back(&b);
    }
}

void Engine::RemoveFromList(Behaviour& b, int l) {
    if (b.slots_[l] < 0) return;
    // A hole instead of an erase, since a pass may be walking this list and the slots of the
    // others must stay right.
    lists_[l].items[static_cast<size_t>(b.slots_[l])] = nullptr;
    b.slots_[l] = -1;
    lists_[l].holes = true;
    holes_ = true;
}

void Engine::RemoveRunning(Behaviour& b) {
    for (int l = 0; l < 4; ++l) RemoveFromList(b, l);
}

void Engine::OnBehaviourEffective(Behaviour& b, bool on) {
    if (on) {
        if (!b.started_) {
            // A behaviour disabled while waiting keeps its queue entry, so enabling it again
            // before RunStarts must not add a second one.
            if (!b.startQueued_) {
                b.startQueued_ = true;
                startQueue_.push_back(&b);
            }
        } else {
            AddRunning(b);
        }
    } else {
        RemoveRunning(b);
    }
}

// --- destruction ---------------------------------------------------------------------------------

void Engine::RequestDestroy(SceneObject& o) {
    if (o.destroyRequested_) return;
    o.MarkDestroyRequested();
    destroys_.push_back({&o, nullptr, o.token()});
}

void Engine::RequestDestroy(Component& c) {
    // A transform cannot go alone; asking for it destroys the whole object.
    if (dynamic_cast<Transform*>(&c)) {
        RequestDestroy(c.gameObject());
        return;
    }
    if (c.destroyRequested_) return;
    // Takes effect at once for the per-frame hooks, starts, routines and delayed calls, which skip
    // a marked behaviour; OnDisable and OnDestroy follow in RunDestroys.
    c.destroyRequested_ = true;
    destroys_.push_back({nullptr, &c, c.token()});
}

void Engine::RunDestroys() {
    // Destroy in request order; targets already gone (with an earlier parent, or with a scene
    // destroyed since the request) are skipped through the life tokens taken at the request.
    if (destroys_.empty()) return;
    for (size_t k = 0; k < destroys_.size(); ++k) {  // hooks may ask for more
        if (!destroys_[k].token->target) continue;
        if (destroys_[k].object)
            DestroyObjectNow(*destroys_[k].object);
        else
            DestroyComponentNow(*destroys_[k].component);
    }
    destroys_.clear();
    FlushRecycled();
}

void Engine::FlushRecycled() {
    // After the destroy requests let go of their life tokens: a tree nobody holds a handle to is
    // reused without a new token.
    for (size_t i = 0; i < recycled_.size(); ++i) {
        std::unique_ptr<SceneObject> tree = std::move(recycled_[i]);
        Recycler* r = tree->recycler_;
        tree->recycler_ = nullptr;
        try {
            r->Recycle(std::move(tree));
        } catch (const std::exception& e) { Log::Errorf("a pooled clone could not be taken back: {}", e.what()); }
    }
    recycled_.clear();
}

// Clears the engine's plain pointers to a behaviour before it is freed or pooled. Queue entries
// become null and records are marked, not erased, because this can happen while they are being
// walked.
void Engine::ForgetComponent(Component& c) {
    auto* b = AsBehaviour(&c);
    if (!b) return;
    // Only a behaviour waiting for its start hook is in the start queue: a level torn down while
    // the next one waits to start would otherwise search the whole queue once per behaviour.
    if (b->startQueued_)
        for (auto& q : startQueue_)
            if (q == b) q = nullptr;
    RemoveRunning(*b);
    for (auto& r : routines_)
        if (r.owner == b) {
            r.state->stopped = true;
            r.owner = nullptr;
        }
    for (auto& v : invokes_)
        if (v.owner == b) v.cancelled = true;
}

void Engine::DestroyComponentNow(Component& c) {
    SceneObject& o = c.gameObject();
    if (c.effective_) {
        // Cleared before OnDisable, so the hook sees the component as inactive and a
        // RefreshActivity from inside it does not call the hook again.
        c.effective_ = false;
        if (auto* b = AsBehaviour(&c)) OnBehaviourEffective(*b, false);
        CallQuietly(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // OnDestroy pairs with Awake: a component that was never awoken does not get it.
    if (c.awoken_) CallQuietly(c, "OnDestroy", [&] { c.OnDestroy(); });
    ForgetComponent(c);
    // Searched after the hooks, which may have changed the component list. The erase frees the
    // component, so c must not be used afterwards.
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void Engine::DestroyObjectNow(SceneObject& o) {
    // Hooks first, over the whole tree, then free it in one go.
    o.ForEachInHierarchy([this](SceneObject& x) {
        x.activeInHierarchy_ = false;
        for (size_t i = 0; i < x.components_.size(); ++i) {
            Component& c = *x.components_[i];
            if (c.effective_) {
                c.effective_ = false;
                if (auto* b = AsBehaviour(&c)) OnBehaviourEffective(*b, false);
                CallQuietly(c, "OnDisable", [&] { c.OnDisable(); });
            }
        }
    });
    o.ForEachInHierarchy([this](SceneObject& x) {
        for (size_t i = 0; i < x.components_.size(); ++i) {
            Component& c = *x.components_[i];
            if (c.awoken_) {
                c.awoken_ = false;
                CallQuietly(c, "OnDestroy", [&] { c.OnDestroy(); });
            }
            ForgetComponent(c);
        }
    });
    if (o.parent_ || o.scene_) {
        // A pooled clone (the nearest one above, as a level clone sits under its folder) takes back
        // itself, and the parts of it destroyed on their own.
        const SceneObject* pooled = &o;
        while (pooled && !pooled->recycler_) pooled = pooled->parent_;
        auto owned = o.DetachSelf();
        if (closing_ || !pooled)
            owned.reset();
        else if (pooled == &o)
            recycled_.push_back(std::move(owned));
        else
            pooled->recycler_->Keep(std::move(owned), *pooled);
    }
}

void Engine::Quit() {
    if (quitDone_) return;
    quitDone_ = true;
    const size_t n = lists_[0].items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = lists_[0].items[i];
        if (!b) continue;
        try {
            b->OnApplicationQuit();
        } catch (const std::exception& e) { ReportHookError(*b, "OnApplicationQuit", e.what()); }
    }
}

}  // namespace engine
