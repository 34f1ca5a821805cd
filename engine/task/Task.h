#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/task/CancellationToken.h"
#include "engine/task/Waits.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

/// Logs an exception nobody observed, naming what the task was doing when told; cancellation is not an error
/// and is not logged.
void ReportUnobserved(const std::exception_ptr& error, const std::string& what = {});

class TaskPromiseBase {
public:
    // Eager: the body runs inside the call until its first suspension.
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromiseBase& p = h.promise();
            if (p.detached) {
                // Nobody holds the task any more: the frame frees itself.
                if (p.error && !p.observed) ReportUnobserved(p.error, p.what);
                h.destroy();
                return std::noop_coroutine();
            }
            return p.continuation ? p.continuation : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    bool observed = false;
    /// What the task does, for the log when it fails unobserved.
    std::string what;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object();
    template <class U = T>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    std::optional<T> value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object();
    void return_void() {}
};

template <class T, bool Move>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::coroutine_handle<TaskPromise<T>> h) : h_(h) {}

    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(std::coroutine_handle<> awaiting) {
        auto& p = h_.promise();
        if (p.continuation) throw std::logic_error("A task can be awaited by one awaiter at a time.");
        p.continuation = awaiting;
    }
    T await_resume() {
        if (!h_) {
            if constexpr (std::is_void_v<T>) {
                return;
            } else {
                throw std::logic_error("Awaiting an empty task.");
            }
        }
        auto& p = h_.promise();
        p.observed = true;
        p.continuation = nullptr;
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) {
            if constexpr (Move) {
                return std::move(*p.value);
            } else {
                return *p.value;
            }
        }
    }

private:
    std::coroutine_handle<TaskPromise<T>> h_;
};

}  // namespace detail

/// An async task. It starts at once and runs until its first suspension; later steps run at the loop phases its
/// waits name. Awaitable by other tasks. A task dropped (or forgotten) before it ends keeps running; an exception
/// nobody observed (through Result or an await) is logged when the task goes, cancellation excepted.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    /// An empty task: completed, with no result.
    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Detach();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Detach(); }

    bool IsCompleted() const { return !h_ || h_.done(); }
    bool IsFaulted() const {
        return h_ && h_.done() && h_.promise().error && !detail::IsCancellation(h_.promise().error);
    }
    bool IsCanceled() const { return h_ && h_.done() && detail::IsCancellation(h_.promise().error); }

    /// The result of a completed task; rethrows its exception. Throws std::logic_error while it still runs.
    std::add_lvalue_reference_t<T> Result() {
        if (!h_) {
            if constexpr (std::is_void_v<T>) {
                return;
            } else {
                throw std::logic_error("Task::Result of an empty task.");
            }
        }
        if (!h_.done()) throw std::logic_error("Task::Result before the task completed.");
        auto& p = h_.promise();
        p.observed = true;
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return *p.value;
    }

    /// Lets the task run on by itself; an exception it ends in is logged (cancellation excepted), naming `what`
    /// the task does ("loading MasterData/StageData.asset") when given.
    void Forget(const std::string& what = {}) {
        if (h_) h_.promise().what = what;
        Detach();
    }

    detail::TaskAwaiter<T, false> operator co_await() & { return detail::TaskAwaiter<T, false>(h_); }
    detail::TaskAwaiter<T, true> operator co_await() && { return detail::TaskAwaiter<T, true>(h_); }

private:
    void Detach() {
        if (!h_) return;
        Handle h = std::exchange(h_, {});
        auto& p = h.promise();
        if (h.done()) {
            if (p.error && !p.observed) detail::ReportUnobserved(p.error, p.what);
            h.destroy();
        } else {
            p.detached = true;
            p.continuation = nullptr;
        }
    }

    Handle h_;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

namespace detail {

/// Keeps the first failure, preferring an error over a cancellation.
void KeepFailure(std::exception_ptr& kept, std::exception_ptr error);

template <class T>
Task<void> Discard(Task<T> task) {
    co_await std::move(task);
}
inline Task<void> Discard(Task<void> task) { return task; }

}  // namespace detail

/// Ends when every task has ended. All are waited for; then the first error is rethrown (a cancellation only
/// when no task failed otherwise).
Task<void> WhenAll(std::vector<Task<void>> tasks);

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr failure;
    for (auto& t : tasks) {
        try {
            results.push_back(co_await std::move(t));
        } catch (...) {
            detail::KeepFailure(failure, std::current_exception());
        }
    }
    if (failure) std::rethrow_exception(failure);
    co_return results;
}

template <class... Ts>
requires(sizeof...(Ts) > 0) Task<void> WhenAll(Task<Ts>... tasks) {
    std::vector<Task<void>> all;
    all.reserve(sizeof...(Ts));
    (all.push_back(detail::Discard(std::move(tasks))), ...);
    return WhenAll(std::move(all));
}

}  // namespace engine
