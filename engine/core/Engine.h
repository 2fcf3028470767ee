#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/ModuleOrder.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class SceneObject;
class Scene;

// The running game world: scenes, the frame loop, time, routines, delayed calls and the modules
// (physics, input, UI, …). One engine is current at a time; tests make one each.
class Engine {
  public:
    struct Options {
        std::filesystem::path assets;  // empty: found beside the executable
        std::uint64_t seed = 1;
        int screenWidth = 1080;
        int screenHeight = 1920;
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: input, physics and time queries ask for the engine many times a frame.
    static Engine& Current() {
        if (!current_) NoEngine();
        return *current_;
    }
    static Engine* TryCurrent() { return current_; }

    // One frame of `dt` real seconds; its phases are written out where it is defined.
    void Frame(double dt);
    void RunFrames(int count, double dt = 1.0 / 60.0);
    void RunSeconds(double seconds, double dt = 1.0 / 60.0);
    // Raised by Frame with its dt before the frame begins (time scale and screen size as the frame
    // will see them): input recordings note the frame times here.
    Signal<double> frameStarting;
    // Application-quit hooks, once.
    void Quit();
    bool inFrame() const { return inFrame_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Random& random() { return random_; }
    // The seed the run was started with (--seed); systems with a random source of their own derive it from this.
    std::uint64_t seed() const { return seed_; }
    const std::filesystem::path& assetsDir() const { return assets_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h);

    // Scenes.
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene& activeScene();
    // The active scene, or none when no scene is active (activeScene() would create one).
    Scene* activeSceneOrNull() const { return active_; }
    void SetActiveScene(Scene& scene);
    Scene& CreateScene(const std::string& name);
    Scene* FindScene(const std::string& name) const;
    // Holds the objects that survive scene loads; not counted among the loaded scenes.
    Scene& persistentScene() { return *persistent_; }
    // Destroys a scene and every object in it at once (destroy hooks run). Not during hooks of it.
    void DestroyScene(Scene& scene);
    // Moves a root object into the persistent scene.
    void MoveToPersistent(SceneObject& root);
    // Counts every object in the loaded scenes.
    int ObjectCount() const;

    // A module, created on first use; engine/core/ModuleOrder.h gives its place in each phase.
    // Looked up in a slot of its class, without hashing: hooks ask for modules every frame.
    template <class M>
    M& Module() {
        const std::size_t slot = ModuleSlot<M>();
        if (slot < moduleSlots_.size() && moduleSlots_[slot]) return static_cast<M&>(*moduleSlots_[slot]);
        auto m = std::make_unique<M>(*this);
        M& ref = *m;
        AddModule(slot, std::move(m), kModuleRank<M>);
        return ref;
    }
    template <class M>
    M* FindModule() const {
        const std::size_t slot = ModuleSlot<M>();
        return slot < moduleSlots_.size() ? static_cast<M*>(moduleSlots_[slot]) : nullptr;
    }

    // Runs `f` at the end of the current frame (after destruction), or at once outside a frame.
    void AtEndOfFrame(std::function<void()> f);

    // --- used by the object model --------------------------------------------------------------
    void OnBehaviourEffective(Behaviour& b, bool on);
    void RequestDestroy(SceneObject& o);
    void RequestDestroy(Component& c);
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(const RoutineHandle& h);
    void StopRoutinesOf(const Behaviour& owner);
    void ScheduleInvoke(Behaviour& owner, int index, double seconds);
    void CancelInvokes(const Behaviour& owner, int index);  // index -1: all of the owner's
    bool HasInvoke(const Behaviour& owner, int index) const;
    void ForgetComponent(Component& c);
    static void ReportHookError(const Component& c, const char* hook, const char* what);
    // Calls a hook of `c` as the engine does outside a frame step: an error is reported, naming
    // the component and the hook, and the caller goes on.
    template <class F>
    static void CallQuietly(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) { ReportHookError(c, hook, e.what()); }
    }
    // A creation or start hook threw: a behaviour is left half set up, so it is disabled (no more
    // hooks until code enables it again) and the error is logged once, naming it.
    static void HookFailed(Component& c, const char* hook, const char* what);

  private:
    [[noreturn]] static void NoEngine();
    static inline Engine* current_ = nullptr;

    // Module classes are numbered once per process, in the order they are first asked for.
    static std::size_t NextModuleSlot();
    template <class M>
    static std::size_t ModuleSlot() {
        static const std::size_t slot = NextModuleSlot();
        return slot;
    }
    void AddModule(std::size_t slot, std::unique_ptr<EngineModule> m, std::size_t rank);
    // Runs a phase (its EngineModule bit) of the modules that take part in it.
    // One loop for every phase: a frame runs its code once, not once a phase.
    [[gnu::noinline]] void RunModules(unsigned phase);
    void RunStarts();
    void RunFixedLoop();
    // One loop for the three hooks, as for the phases.
    [[gnu::noinline]] void RunBehaviours(unsigned char hook);
    void RunRoutines();
    void RunInvokes();
    void RunEndOfFrameCalls();
    void RunDestroys();
    void Compact();
    void ResumeRoutine(size_t i);
    void DestroyObjectNow(SceneObject& o);
    // Hands the destroyed pooled roots back to their pools.
    void FlushRecycled();
    void DestroyComponentNow(Component& c);

    struct RoutineRecord {
        Behaviour* owner;
        Routine::Handle handle;
        std::shared_ptr<RoutineState> state;
    };
    struct InvokeRecord {
        Behaviour* owner;
        int index;
        double due;
        bool cancelled;
    };
    struct DestroyRequest {
        SceneObject* object;
        Component* component;
        // Taken at the request: the target may be freed before the end of the frame (a scene
        // destroyed in between), and then this is the only safe way to tell.
        std::shared_ptr<LifeToken> token;
    };

    std::filesystem::path assets_;
    TimeState time_;
    std::uint64_t seed_;
    Random random_;
    int screenWidth_;
    int screenHeight_;
    bool inFrame_ = false;
    bool quitDone_ = false;
    int nextSceneHandle_ = 1;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;

    std::vector<Behaviour*> startQueue_;
    // Started, effective behaviours: [0] all of them, [1..3] those whose frame, physics and late
    // hooks are in use. Removal leaves a hole that Compact closes between phases.
    struct RunList {
        std::vector<Behaviour*> items;
        bool holes = false;
    };
    RunList lists_[4];
    bool holes_ = false;  // some list has a hole
    void AddRunning(Behaviour& b);
    void RemoveRunning(Behaviour& b);
    void RemoveFromList(Behaviour& b, int list);
    std::vector<RoutineRecord> routines_;
    std::vector<InvokeRecord> invokes_;
    std::vector<DestroyRequest> destroys_;
    std::vector<std::unique_ptr<SceneObject>> recycled_;  // destroyed pooled roots, until flushed
    bool closing_ = false;                                // the engine goes: nothing is recycled any more
    std::vector<std::function<void()>> endOfFrame_;

    struct ModuleEntry {
        std::size_t rank;
        std::size_t slot;
        std::unique_ptr<EngineModule> module;
    };
    std::vector<ModuleEntry> modules_;  // owned, in rank order
    // Per phase, the modules that take part in it, in rank order: a module leaves a phase's list
    // the first time its base (empty) version of the phase runs.
    static constexpr int kPhases = 6;
    struct PhaseEntry {
        std::size_t rank;
        EngineModule* module;
    };
    std::vector<PhaseEntry> phases_[kPhases];  // by the index of the phase's bit
    int runningPhase_ = -1;
    size_t phaseCursor_ = 0;                  // the module the running phase is at
    std::vector<EngineModule*> moduleSlots_;  // by ModuleSlot<M>()

    Engine* previous_ = nullptr;
};

// The screen size the cameras and the UI see.
class Screen {
  public:
    static int width();
    static int height();
};

}  // namespace engine
