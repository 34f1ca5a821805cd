#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

/// Thrown into a task or routine whose wait was cancelled. Ending in it is not an error.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {

/// True when the exception is an OperationCanceledException.
bool IsCancellation(const std::exception_ptr& error);

/// Shared by a cancellation source and its tokens.
class CancelState {
public:
    /// Also notices, lazily, that a bound object went away (and cancels then).
    bool IsCancelled();
    /// Whether IsCancelled would answer true, without cancelling (no callback runs).
    bool CancelDue() const { return cancelled_ || (bound && !bound->object); }
    void Cancel();
    int Add(std::function<void()> callback);
    void Remove(int id);

    /// Set for tokens bound to an object's life.
    std::shared_ptr<ObjectControl> bound;

private:
    bool cancelled_ = false;
    bool firing_ = false;
    int nextId_ = 1;
    std::vector<std::pair<int, std::function<void()>>> callbacks_;
};

}  // namespace detail

/// A registered cancellation callback. Dropping it keeps the callback; Dispose removes it.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancelState> state, int id) : state_(std::move(state)), id_(id) {}

    void Dispose();

private:
    std::weak_ptr<detail::CancelState> state_;
    int id_ = 0;
};

/// Observes cancellation. A default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> state) : state_(std::move(state)) {}

    static CancellationToken None() { return {}; }
    /// Cancelled once the object is destroyed. Checked when asked and polled once per frame, at the end of the
    /// frame, so callbacks fire in the frame the object went away.
    static CancellationToken BoundTo(const Object& object);

    bool IsCancellationRequested() const { return state_ && state_->IsCancelled(); }
    bool CanBeCanceled() const { return state_ != nullptr; }

    /// Runs the callback on cancellation (at once when already cancelled). Callbacks run most recent first,
    /// like the managed runtime's; one that throws is logged and the others still run.
    CancellationRegistration Register(std::function<void()> callback) const;

    /// The shared state (null for a default token); for the scheduler.
    const std::shared_ptr<detail::CancelState>& State() const { return state_; }

private:
    std::shared_ptr<detail::CancelState> state_;
};

/// Cancelled once the component (or its scene object) is destroyed.
CancellationToken GetCancellationTokenOnDestroy(const Component& component);

}  // namespace engine
