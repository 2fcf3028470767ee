#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

struct Collision;
class Collider;
class Collider2D;

// A component with an enabled flag, per-frame hooks, stepwise routines and delayed calls.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // Starts a routine; its first step runs inside this call.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Delayed calls by name: a method registered under a name runs once after `seconds` of game time.
    void RegisterInvoke(std::string name, std::function<void()> method);
    void Invoke(const std::string& name, double seconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

  protected:
    Behaviour() { isBehaviour_ = true; }

    virtual void Start() {}
    // The base versions mark the hook as unused so the frame loop stops calling it; an override
    // should not call them.
    virtual void Update() { hooks_ &= static_cast<unsigned char>(~kUpdateHook); }
    virtual void FixedUpdate() { hooks_ &= static_cast<unsigned char>(~kFixedHook); }
    virtual void LateUpdate() { hooks_ &= static_cast<unsigned char>(~kLateHook); }
    virtual void OnApplicationQuit() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // The primary pointer went down over this object's collider.
    virtual void OnPointerDown() {}

    bool EnabledFlag() const override { return enabled_; }

    static constexpr unsigned char kUpdateHook = 1, kFixedHook = 2, kLateHook = 4;
    // Frame hooks (the bits above) with nothing to do until the behaviour says otherwise: the
    // frame passes it there without a call, and it keeps its place in the frame's order. It must
    // say otherwise as soon as work arrives, before the hook would have done something with it.
    void SetHooksIdle(unsigned char hooks, bool idle) {
        const auto bits = static_cast<unsigned char>(hooks << kIdleShift);
        hooks_ = static_cast<unsigned char>(idle ? hooks_ | bits : hooks_ & ~bits);
    }

  private:
    friend class Engine;
    friend class HookDispatch;
    friend class Cloner;

    int FindInvokable(const std::string& name) const;

    // The hooks in use (low bits) and, shifted up, those idle for now.
    static constexpr int kIdleShift = 3;
    unsigned char hooks_ = kUpdateHook | kFixedHook | kLateHook;
    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    // Slots in the engine's running lists (all, frame, physics, late), -1 when not in one.
    int slots_[4] = {-1, -1, -1, -1};
    std::vector<std::pair<std::string, std::function<void()>>> invokables_;
};

// The behaviour a component is, or none: a flag read instead of a cast on the frame's hot paths.
inline Behaviour* AsBehaviour(Component* c) { return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr; }
inline const Behaviour* AsBehaviour(const Component* c) {
    return c && c->isBehaviour() ? static_cast<const Behaviour*>(c) : nullptr;
}

}  // namespace engine
