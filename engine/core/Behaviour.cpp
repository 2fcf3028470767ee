/*
 * Keeps a behaviour's enabled flag and its table of named methods, and passes routines and delayed
 * calls to the current Engine. A name has to be registered before Invoke, which hands the engine
 * the method's index in the table.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool on) {
    // An unchanged flag causes no refresh.
    if (enabled_ == on) return;
    enabled_ = on;
    RefreshActivity();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Engine::Current().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Engine::Current().StopRoutine(handle); }

void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutinesOf(*this); }

void Behaviour::RegisterInvoke(std::string name, std::function<void()> method) {
    const int i = FindInvokable(name);
    if (i >= 0) {
        // Replaced in place: indices already given to the engine must keep belonging to the same
        // name.
        invokables_[static_cast<size_t>(i)].second = std::move(method);
        return;
    }
    invokables_.emplace_back(std::move(name), std::move(method));
}

int Behaviour::FindInvokable(const std::string& name) const {
    for (size_t i = 0; i < invokables_.size(); ++i)
        if (invokables_[i].first == name) return static_cast<int>(i);
    return -1;
}

void Behaviour::Invoke(const std::string& name, double seconds) {
    const int i = FindInvokable(name);
    if (i < 0) throw Error(TypeName() + " has no method named \"" + name + "\" to invoke");
    if (destroyRequested()) return;
    Engine::Current().ScheduleInvoke(*this, i, seconds);
}

void Behaviour::CancelInvoke(const std::string& name) {
    const int i = FindInvokable(name);
    // An unknown name is also -1, which CancelInvoke without a name passes, so it must not get
    // through.
    if (i >= 0) Engine::Current().CancelInvokes(*this, i);
}

void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(*this, -1); }

bool Behaviour::IsInvoking(const std::string& name) const {
    const int i = FindInvokable(name);
    return i >= 0 && Engine::Current().HasInvoke(*this, i);
}

}  // namespace engine
