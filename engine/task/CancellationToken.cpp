/*
 * Runs cancellation callbacks once and ties tokens to an object's life. Register stores callbacks
 * in the shared CancelState, and Cancel fires them. IsCancelled calls Cancel itself on finding a
 * bound object gone, so a mere query can run user callbacks.
 */
#include "engine/task/CancellationToken.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/task/TaskScheduler.h"

namespace engine {
namespace detail {

bool IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool CancelState::IsCancelled() {
    if (!cancelled_ && bound && !bound->object) Cancel();
    return cancelled_;
}

void CancelState::Cancel() {
    if (cancelled_) return;
    // Set before the loop, so a nested Cancel returns at once and a callback registered meanwhile
    // runs directly instead of growing the vector.
    cancelled_ = true;
    firing_ = true;
    // By index, newest first: a callback may register (runs at once) or dispose one not yet run.
    for (std::size_t i = callbacks_.size(); i-- > 0;) {
        // Moved to a local so that a callback disposing its own registration does not destroy the
        // function being run.
        std::function<void()> fn = std::move(callbacks_[i].second);
        if (!fn) continue;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("A cancellation callback threw: ") + e.what());
        } catch (...) {
            Log::Error("A cancellation callback threw an exception of unknown type.");
        }
    }
    callbacks_.clear();
    firing_ = false;
}

int CancelState::Add(std::function<void()> callback) {
    int id = nextId_++;
    callbacks_.emplace_back(id, std::move(callback));
    return id;
}

void CancelState::Remove(int id) {
    for (auto& [cid, fn] : callbacks_) {
        if (cid == id) fn = nullptr;
    }
    // While firing, slots are only emptied: if the last of three callbacks disposes the first,
    // erasing would shift the indices Cancel is walking. Cancel clears the list afterwards.
    if (!firing_) {
        std::erase_if(callbacks_, [](const auto& c) { return !c.second; });
    }
}

}  // namespace detail

void CancellationRegistration::Dispose() {
    if (auto state = state_.lock()) state->Remove(id_);
    state_.reset();
}

CancellationToken CancellationToken::BoundTo(const Object& object) {
    auto state = std::make_shared<detail::CancelState>();
    state->bound = object.Control();
    // Without an engine nothing polls the state, so cancellation shows only when the token is
    // asked.
    if (Engine::CurrentIfAny()) TaskScheduler::Current().WatchBoundToken(state);
    return CancellationToken(std::move(state));
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    if (state_->IsCancelled()) {
        callback();
        return {};
    }
    return CancellationRegistration(state_, state_->Add(std::move(callback)));
}

CancellationToken GetCancellationTokenOnDestroy(const Component& component) {
    return CancellationToken::BoundTo(component);
}

}  // namespace engine
