// The engine's stepwise routines and delayed calls by name, run in the frame's routine and
// delayed-call phases (Engine.cpp holds the rest of the frame).
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// --- routines ------------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
    // The state is taken before anything can destroy the coroutine, because both it and the
    // returned handle are used after that. An empty routine gives back an empty handle.
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto state = h.promise().state;
    if (!owner.gameObject().activeInHierarchy() || owner.destroyRequested_) {
        Log::Warningf("{} on \"{}\": a routine cannot start while the object is inactive", owner.TypeName(),
                      owner.gameObject().Path());
        // The body never runs here: its frame is destroyed at once and the state marked stopped,
        // so a routine waiting on this handle sees it as over and goes on.
        h.destroy();
        state->stopped = true;
        return RoutineHandle(state);
    }
    // The record must be in the list before the first step, which runs right here, up to the
    // routine's first wait, before the caller gets the handle.
    routines_.push_back({&owner, h, state});
    ResumeRoutine(routines_.size() - 1);
    return RoutineHandle(state);
}

// Runs one step of the routine at `i`. Handle, state and owner are copied out first, since the
// body may start other routines and the growing list would move its records.
void Engine::ResumeRoutine(size_t i) {
    Routine::Handle h = routines_[i].handle;
    auto state = routines_[i].state;
    Behaviour* owner = routines_[i].owner;
    // While this is set, RunRoutines neither resumes the routine again nor destroys its frame. The
    // wait is reset to the next frame before resuming, so nothing of the previous wait is left
    // over.
    state->running = true;
    state->wait = WaitKind::NextFrame;
    state->awaited.reset();
    state->until = nullptr;
    state->wakeTime = 0;
    h.resume();
    state->running = false;
    state->stepFrame = time_.frameCount;
    if (h.done()) {
        state->done = true;
        // The exception was kept in the promise when the body ended; rethrowing it here is how its
        // message is reached.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                if (owner) ReportHookError(*owner, "routine", e.what());
            }
        }
    }
}

void Engine::RunRoutines() {
    // Routines started during the pass land past `n`; they have already taken their first step.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i].state;
        if (s.done || s.stopped || s.running) continue;
        Behaviour* owner = routines_[i].owner;
        if (!owner || owner->destroyRequested_) continue;
        if (s.stepFrame == time_.frameCount) continue;  // stepped this frame already
        bool ready = false;
        switch (s.wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                // The small margin absorbs rounding in summed frame times: ten steps of 0.1 add up
                // to 0.9999999999999999, which still wakes a routine due at 1.0.
                ready = time_.time + 1e-9 >= s.wakeTime;
                break;
            case WaitKind::Routine:
                // A stopped routine counts as finished, otherwise whoever waits on it would wait
                // for good.
                ready = !s.awaited || s.awaited->done || s.awaited->stopped;
                break;
            case WaitKind::Until:
                try {
                    ready = !s.until || s.until();
                } catch (const std::exception& e) {
                    ReportHookError(*owner, "routine", e.what());
                    // A condition that throws ends its routine, so the error is reported once and
                    // not every frame.
                    s.stopped = true;
                }
                break;
        }
        if (ready) ResumeRoutine(i);
    }
    // Drop finished routines whose frames are not on the stack.
    std::erase_if(routines_, [](RoutineRecord& r) {
        // A stopped routine that is still running keeps its record until a later pass, because a
        // coroutine may only be destroyed while suspended.
        if ((r.state->done || r.state->stopped) && !r.state->running) {
            r.handle.destroy();
            return true;
        }
        return false;
    });
}

// Only marks the routine; RunRoutines frees the frame later. A routine may therefore stop itself:
// it runs on to its next wait and is not resumed.
void Engine::StopRoutine(const RoutineHandle& h) {
    if (h.state()) h.state()->stopped = true;
}

void Engine::StopRoutinesOf(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r.owner == &owner) r.state->stopped = true;
}

// --- delayed calls -------------------------------------------------------------------------------

void Engine::ScheduleInvoke(Behaviour& owner, int index, double seconds) {
    // A negative delay counts as none: at time 2.0, a delay of 0.5 is due at 2.5 and one of -1 at
    // 2.0.
    invokes_.push_back({&owner, index, time_.time + std::max(0.0, seconds), false});
}

// A negative `index` cancels all of the owner's calls. Records are only marked, so this may be
// called from inside a delayed call while RunInvokes walks the list.
void Engine::CancelInvokes(const Behaviour& owner, int index) {
    for (auto& r : invokes_)
        if (r.owner == &owner && (index < 0 || r.index == index)) r.cancelled = true;
}

bool Engine::HasInvoke(const Behaviour& owner, int index) const {
    for (const auto& r : invokes_)
        if (!r.cancelled && r.owner == &owner && r.index == index) return true;
    return false;
}

void Engine::RunInvokes() {
    // Due calls run in the order they were scheduled, not by due time. One scheduled during this
    // pass waits for the next, even with no delay.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || time_.time + 1e-9 < invokes_[i].due) continue;
        // Marked before the call, so that HasInvoke already answers false inside it and the call
        // can schedule itself anew.
        invokes_[i].cancelled = true;
        Behaviour* b = invokes_[i].owner;
        if (b->destroyRequested_) continue;
        try {
            b->invokables_[static_cast<size_t>(invokes_[i].index)].second();
        } catch (const std::exception& e) {
            ReportHookError(
                *b, invokes_[i].index >= 0 ? b->invokables_[static_cast<size_t>(invokes_[i].index)].first.c_str() : "Invoke",
                e.what());
        }
    }
    std::erase_if(invokes_, [](const InvokeRecord& r) { return r.cancelled; });
}

}  // namespace engine
