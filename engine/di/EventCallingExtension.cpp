/*
 * Sorts each held object into up to four lists, by the interfaces its recipe finds on it, then
 * walks one list per frame step and the disposables at tear-down. A standard exception from one
 * object is logged and the walk goes on to the next. Tear-down empties every list, so a second one
 * disposes nothing again.
 */
#include "engine/di/EventCallingExtension.h"

#include "engine/core/Log.h"
#include "engine/di/TypeRecipe.h"

namespace engine::di {

namespace {
template <class E, class F>
void Relay(std::vector<E>& list, const char* what, F&& call) {
    // The count is fixed before the walk: an object listed during a call waits for the next step.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (!list[i].alive()) continue;
        try {
            call(*list[i].target);
        } catch (const std::exception& e) {
            Log::Errorf("{}: {}", what, e.what());
        }
    }
}
}  // namespace

namespace {
// An object bound under two keys is listed once.
template <class I>
void AddOnce(std::vector<EventCallingExtension::Entry<I>>& list, I* target, const Ref<Component>& component) {
    if (!target) return;
    for (const auto& e : list)
        if (e.target == target) return;
    // The flag is stored now because a plain object, which has no component, must count as alive,
    // while a component destroyed later must not.
    list.push_back({target, component, static_cast<bool>(component)});
}
}  // namespace

void EventCallingExtension::OnHeld(const HeldObject& h) {
    AddOnce(disposables_, h.recipe->asDisposable(h.object), h.component);
    AddOnce(tickables_, h.recipe->asTickable(h.object), h.component);
    AddOnce(fixedTickables_, h.recipe->asFixedTickable(h.object), h.component);
    AddOnce(lateTickables_, h.recipe->asLateTickable(h.object), h.component);
    RelaysChanged();
}

bool EventCallingExtension::Relays(unsigned char kinds) const {
    return ((kinds & kTick) && !tickables_.empty()) || ((kinds & kFixedTick) && !fixedTickables_.empty()) ||
           ((kinds & kLateTick) && !lateTickables_.empty());
}

void EventCallingExtension::Tick() {
    Relay(tickables_, "Tick", [](ITickable& t) { t.Tick(); });
}

void EventCallingExtension::FixedTick() {
    Relay(fixedTickables_, "FixedTick", [](IFixedTickable& t) { t.FixedTick(); });
}

void EventCallingExtension::LateTick() {
    Relay(lateTickables_, "LateTick", [](ILateTickable& t) { t.LateTick(); });
}

void EventCallingExtension::OnDispose(Container&) {
    tickables_.clear();
    fixedTickables_.clear();
    lateTickables_.clear();
    // The walk uses a local list, so an object listed during a Dispose call cannot disturb it.
    auto list = std::move(disposables_);
    disposables_.clear();
    for (size_t i = list.size(); i-- > 0;) {
        if (!list[i].alive()) continue;
        try {
            list[i].target->Dispose();
        } catch (const std::exception& e) {
            Log::Errorf("Dispose: {}", e.what());
        }
    }
}

}  // namespace engine::di
