#pragma once

namespace engine {

class Engine;

// A system the frame loop drives (physics, input, UI events, tweens, HTTP, audio). Created on first
// use through Engine::Module<T>(); `kOrder` (a static constexpr int of the class) places it among
// the others within each phase.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual int order() const = 0;
    // Inside the fixed loop, after the physics hooks of this step.
    virtual void FixedStep(double /*dt*/) {}
    // Before the frame hooks: input sampling, pointer hooks.
    virtual void PointerPhase() {}
    // After frame hooks, routines and delayed calls: tweens, HTTP responses.
    virtual void AfterUpdate() {}
    // After the late-frame hooks, before destruction.
    virtual void AfterLateUpdate() {}
    // At the very end of the frame, after destruction.
    virtual void EndFrame() {}
};

}  // namespace engine
