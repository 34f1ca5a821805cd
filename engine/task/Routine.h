#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Waits.h"

namespace engine {

class TaskScheduler;

/// A resumable routine: a coroutine owned by a behaviour, stepped by the engine loop. It does not run until it is
/// started with Routines::Start; a routine that is never started is simply dropped.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    /// Hands the frame over to the caller.
    Handle Release() { return std::exchange(h_, {}); }
    Handle Get() const { return h_; }

private:
    void Reset() {
        if (h_) std::exchange(h_, {}).destroy();
    }
    Handle h_;
};

namespace detail {

/// One started routine. Shared by the scheduler's wait entry and the handles, by a plain count: the loop is
/// single-threaded and the count changes on every wait.
struct RoutineState {
    int refs = 0;
    bool running = false;    // started and neither finished nor stopped
    bool executing = false;  // inside a step: a stop then waits for the step to suspend
    unsigned deactivations = 0;
    Ptr<Behaviour> owner;
    Routine::Handle root;
    std::coroutine_handle<> current;  // the innermost frame to resume (a nested routine's, while one runs)
    std::exception_ptr pendingError;  // thrown into the routine at its next resume
    TaskScheduler* scheduler = nullptr;
    RoutineState* prev = nullptr;  // running list of the scheduler
    RoutineState* next = nullptr;
};

class RoutineRef {
public:
    RoutineRef() = default;
    explicit RoutineRef(RoutineState* s) : s_(s) {
        if (s_) ++s_->refs;
    }
    RoutineRef(const RoutineRef& o) : RoutineRef(o.s_) {}
    RoutineRef(RoutineRef&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
    RoutineRef& operator=(RoutineRef o) noexcept {
        std::swap(s_, o.s_);
        return *this;
    }
    ~RoutineRef() {
        if (s_ && --s_->refs == 0) delete s_;
    }
    RoutineState* Get() const { return s_; }
    RoutineState* operator->() const { return s_; }
    RoutineState& operator*() const { return *s_; }
    explicit operator bool() const { return s_ != nullptr; }

private:
    RoutineState* s_ = nullptr;
};

/// Schedules the routine's wait in its scheduler.
void AddRoutineWait(RoutineState& state, const WaitSpec& spec, const CancellationToken& token);

class RoutineAwaiter {
public:
    RoutineAwaiter(RoutineState* state, WaitSpec spec, CancellationToken token)
        : state_(state), spec_(std::move(spec)), token_(std::move(token)) {}

    bool await_ready() {
        cancelledAtStart_ = token_.IsCancellationRequested();
        return cancelledAtStart_ || spec_.Satisfied();
    }
    void await_suspend(std::coroutine_handle<> h) {
        state_->current = h;
        // A stopped routine suspends for good: whoever stepped it frees the frame.
        if (state_->running) AddRoutineWait(*state_, spec_, token_);
    }
    void await_resume() {
        if (cancelledAtStart_) throw OperationCanceledException();
        if (state_->pendingError) std::rethrow_exception(std::exchange(state_->pendingError, nullptr));
    }

private:
    RoutineState* state_;
    WaitSpec spec_;
    CancellationToken token_;
    bool cancelledAtStart_ = false;
};

/// Runs a nested routine to completion inside the awaiting one; the awaiter owns the nested frame.
class NestedAwaiter {
public:
    NestedAwaiter(RoutineState* state, Routine child) : state_(state), child_(std::move(child)) {}

    bool await_ready() const noexcept { return !child_.Valid(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume();

private:
    RoutineState* state_;
    Routine child_;
};

}  // namespace detail

struct Routine::promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    detail::RoutineAwaiter await_transform(const NextFrame& w) { return Wait(detail::ToSpec(w)); }
    detail::RoutineAwaiter await_transform(const WaitFrames& w) { return Wait(detail::ToSpec(w)); }
    detail::RoutineAwaiter await_transform(const NextPhysicsStep& w) { return Wait(detail::ToSpec(w)); }
    detail::RoutineAwaiter await_transform(const WaitSeconds& w) { return Wait(detail::ToSpec(w)); }
    detail::RoutineAwaiter await_transform(const WaitRealSeconds& w) { return Wait(detail::ToSpec(w)); }
    detail::RoutineAwaiter await_transform(const WaitEndOfFrame& w) { return Wait(detail::ToSpec(w)); }
    detail::RoutineAwaiter await_transform(const WaitUntil& w) { return Wait(detail::ToSpec(w), w.token); }
    detail::RoutineAwaiter await_transform(const LoopWait& w) { return Wait(w.spec, w.token); }
    detail::NestedAwaiter await_transform(Routine&& nested) { return {state, std::move(nested)}; }

private:
    detail::RoutineAwaiter Wait(detail::WaitSpec spec, CancellationToken token = {}) {
        return {state, std::move(spec), std::move(token)};
    }
};

namespace detail {

inline std::coroutine_handle<> NestedAwaiter::await_suspend(std::coroutine_handle<> parent) noexcept {
    auto& p = child_.Get().promise();
    p.state = state_;
    p.continuation = parent;
    return child_.Get();
}

inline void NestedAwaiter::await_resume() {
    if (child_.Valid() && child_.Get().promise().error) std::rethrow_exception(child_.Get().promise().error);
}

}  // namespace detail

/// Names a started routine; stays valid (and reports not running) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const { return state_ && state_->running; }

private:
    friend class Routines;
    friend class TaskScheduler;
    explicit RoutineHandle(detail::RoutineRef state) : state_(std::move(state)) {}
    detail::RoutineRef state_;
};

/// Starting and stopping routines of a behaviour.
class Routines {
public:
    /// Runs the routine's first step at once, then at the phases it waits for. It ends when it returns, throws
    /// (logged), is stopped, or its owner is destroyed or leaves the active hierarchy; disabling the owner
    /// alone does not end it. An owner that is not active in the hierarchy cannot start routines.
    static RoutineHandle Start(Behaviour& owner, Routine routine);
    /// Stops a running routine; nothing for a finished or empty handle.
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Behaviour& owner);
};

}  // namespace engine
