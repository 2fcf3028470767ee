/*
 * Suspends a routine on scaled game time by storing its wake-up moment in its state.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    auto& s = *h.promise().state;
    s.wait = WaitKind::Seconds;
    s.wakeTime = Engine::Current().time().time + seconds;
}

}  // namespace engine
