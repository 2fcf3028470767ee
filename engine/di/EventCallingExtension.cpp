#include "engine/di/EventCallingExtension.h"

#include "engine/core/Log.h"
#include "engine/di/TypeRecipe.h"

namespace engine::di {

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

void EventCallingExtension::OnHeld(const HeldObject& h) { AddOnce(disposables_, h.recipe->asDisposable(h.object), h.component); }

void EventCallingExtension::OnDispose(Container&) {
    auto list = std::move(disposables_);
    disposables_.clear();
    for (size_t i = list.size(); i-- > 0;) {
        if (!list[i].alive()) continue;
        try {
            list[i].target->Dispose();
        } catch (const std::exception& e) { Log::Errorf("Dispose: {}", e.what()); }
    }
}

}  // namespace engine::di
