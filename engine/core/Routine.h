#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;

// What a suspended routine waits for.
enum class WaitKind { NextFrame, Seconds, Routine, Until };

// State shared by a routine, its handle and the engine that resumes it.
struct RoutineState {
    bool done = false;
    bool stopped = false;
    bool running = false;  // inside resume: its frame must not be destroyed now
    long stepFrame = -1;   // frame of its last step; a wait always spans to a later frame
    WaitKind wait = WaitKind::NextFrame;
    double wakeTime = 0;                    // Seconds: game time at which to go on
    std::shared_ptr<RoutineState> awaited;  // Routine: the one waited for
    std::function<bool()> until;            // Until: go on once this is true
};

// Handle to a started routine: ask whether it is done, wait for it, stop it.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool done() const { return !state_ || state_->done || state_->stopped; }
    bool valid() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        h.promise().state->wait = WaitKind::Routine;
        h.promise().state->awaited = state_;
    }
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

// The return type of a stepwise routine: `Routine Fill() { ...; co_await NextFrame(); ... }`.
class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().state->wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time.
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once per frame.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().state->wait = WaitKind::Until;
        h.promise().state->until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
