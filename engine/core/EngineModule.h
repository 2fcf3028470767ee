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
    virtual void FixedStep(double /*dt*/) {}
    // Before the frame hooks: input sampling, pointer hooks.
    virtual void PointerPhase() {}
    // After frame hooks, routines and delayed calls: tweens, HTTP responses.
    virtual void AfterUpdate() {}
    // After the late-frame hooks, before destruction.
    virtual void AfterLateUpdate() {}
    // After the end-of-frame calls: scenes loaded during the frame are swapped in.
    virtual void SceneLoading() {}
    // At the very end of the frame, after destruction.
    virtual void EndFrame() {}
};

}  // namespace engine
