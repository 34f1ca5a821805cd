/*
 * Reports and combines task failures; WhenAll awaits the tasks in turn and passes what it catches
 * to KeepFailure.
 */
#include "engine/task/Task.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace detail {

void ReportUnobserved(const std::exception_ptr& error, const std::string& what) {
    const std::string task = what.empty() ? "a task" : "a task " + what;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& e) {
        Log::Error("Unobserved exception in " + task + ": " + e.what());
    } catch (...) {
        Log::Error("Unobserved exception of unknown type in " + task + ".");
    }
}

void KeepFailure(std::exception_ptr& kept, std::exception_ptr error) {
    // Once something is kept, only an error arriving over a cancellation replaces it: a
    // cancellation, then errors A and B, leaves A.
    if (!kept || (IsCancellation(kept) && !IsCancellation(error))) kept = std::move(error);
}

}  // namespace detail

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr failure;
    for (auto& t : tasks) {
        try {
            // Caught per task, so one failure does not end the loop before the later tasks are
            // awaited.
            co_await t;
        } catch (...) {
            detail::KeepFailure(failure, std::current_exception());
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace engine
