#pragma once

namespace engine {

class Engine;

// A system the frame loop drives (physics, input, UI events, tweens, audio, …), or state kept per
// engine. Made on first use through Engine::Module<T>(); engine/core/ModuleOrder.h places it among
// the others, and Engine::Frame says when each phase runs.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    // Inside the fixed loop, after the physics hooks of this step.
    virtual void FixedStep(double /*dt*/) { unusedPhases_ |= kFixedStepPhase; }
    // Before the frame hooks: input sampling, pointer hooks.
    virtual void PointerPhase() { unusedPhases_ |= kPointerPhase; }
    // After frame hooks, routines and delayed calls: tweens, HTTP responses.
    virtual void AfterUpdate() { unusedPhases_ |= kAfterUpdatePhase; }
    // After the late-frame hooks, before destruction.
    virtual void AfterLateUpdate() { unusedPhases_ |= kAfterLateUpdatePhase; }
    // After the end-of-frame calls: scenes loaded during the frame are swapped in.
    virtual void SceneLoading() { unusedPhases_ |= kSceneLoadingPhase; }
    // At the very end of the frame, after destruction.
    virtual void EndFrame() { unusedPhases_ |= kEndFramePhase; }

  protected:
    enum : unsigned char {
        kFixedStepPhase = 1,
        kPointerPhase = 2,
        kAfterUpdatePhase = 4,
        kAfterLateUpdatePhase = 8,
        kSceneLoadingPhase = 16,
        kEndFramePhase = 32,
    };
    // Phases (the bits above) where the module has nothing to do until work arrives: the frame
    // passes it there without a call. A module that says so must say otherwise as soon as work
    // comes (input fed, a scene to load), before the phase would have done something with it.
    void SetIdle(unsigned char phases, bool idle) {
        if (idle)
            idlePhases_ |= phases;
        else
            idlePhases_ &= static_cast<unsigned char>(~phases);
    }
    // The same for another module whose work follows this one's (a phase that only reads the
    // frame's input rests while the input does).
    static void SetIdleOf(EngineModule& m, unsigned char phases, bool idle) { m.SetIdle(phases, idle); }

  private:
    friend class Engine;
    // A phase whose base version ran is not overridden: the engine stops calling the module there.
    unsigned char unusedPhases_ = 0;
    unsigned char idlePhases_ = 0;
};

}  // namespace engine
