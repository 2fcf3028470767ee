/*
 * Forwards a component's identity queries to its owning object, and turns changes in the enabled
 * flag or hierarchy activity into enable and disable hooks, telling the current engine which
 * behaviours to run.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(const std::string& t) const { return object_->CompareTag(t); }

std::string Component::TypeName() const { return engine::TypeName(typeid(*this)); }

void Component::RefreshActivity() {
    const bool want = object_ && object_->activeInHierarchy() && EnabledFlag();
    if (want == effective_) return;
    // Stored before the hooks run, so a hook that re-enters here compares against the new state
    // and does not fire twice.
    effective_ = want;
    auto* b = AsBehaviour(this);
    Engine* e = Engine::TryCurrent();
    if (want) {
        try {
            OnEnable();
        } catch (const std::exception& ex) { Engine::ReportHookError(*this, "OnEnable", ex.what()); }
        // OnEnable may have switched the component off again through a nested call; without
        // rechecking effective_, an inactive behaviour would be registered to run.
        if (b && e && effective_) e->OnBehaviourEffective(*b, true);
    } else {
        if (b && e) e->OnBehaviourEffective(*b, false);
        try {
            OnDisable();
        } catch (const std::exception& ex) { Engine::ReportHookError(*this, "OnDisable", ex.what()); }
    }
}

}  // namespace engine
