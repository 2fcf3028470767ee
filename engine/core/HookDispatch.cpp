/*
 * Passes physics and pointer events on to behaviour hooks. Each entry point wraps its hook in a
 * lambda and hands it to Deliver, which decides whether the behaviour may receive it and reports
 * what it throws under the hook's name.
 */
#include "engine/core/HookDispatch.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
template <class F>
void Deliver(Behaviour& b, const char* hook, bool needEnabled, F&& f) {
    // Tested for each delivery, so a hook that destroys or deactivates an object also stops later
    // deliveries to it.
    if (b.destroyRequested() || !b.gameObject().activeInHierarchy()) return;
    // Collision and trigger hooks pass false for `needEnabled` and so reach disabled behaviours on
    // active objects too.
    if (needEnabled && !b.isActiveAndEnabled()) return;
    try {
        f();
    } catch (const std::exception& e) { Engine::ReportHookError(b, hook, e.what()); }
}
}  // namespace

void HookDispatch::CollisionEnter(Behaviour& b, const Collision& c) {
    Deliver(b, "OnCollisionEnter", false, [&] { b.OnCollisionEnter(c); });
}
void HookDispatch::CollisionExit(Behaviour& b, const Collision& c) {
    Deliver(b, "OnCollisionExit", false, [&] { b.OnCollisionExit(c); });
}
void HookDispatch::TriggerEnter(Behaviour& b, Collider& other) {
    Deliver(b, "OnTriggerEnter", false, [&] { b.OnTriggerEnter(other); });
}
void HookDispatch::TriggerExit(Behaviour& b, Collider& other) {
    Deliver(b, "OnTriggerExit", false, [&] { b.OnTriggerExit(other); });
}
void HookDispatch::TriggerEnter2D(Behaviour& b, Collider2D& other) {
    Deliver(b, "OnTriggerEnter2D", false, [&] { b.OnTriggerEnter2D(other); });
}
void HookDispatch::TriggerExit2D(Behaviour& b, Collider2D& other) {
    Deliver(b, "OnTriggerExit2D", false, [&] { b.OnTriggerExit2D(other); });
}
void HookDispatch::PointerDown(Behaviour& b) {
    Deliver(b, "OnPointerDown", true, [&] { b.OnPointerDown(); });
}

}  // namespace engine
