/*
 * Ends subscriptions by setting a shared flag that sources check later; an owner already being
 * destroyed sets it at once.
 */
#include "engine/reactive/Subscription.h"

namespace engine {

void Subscription::Dispose() {
    if (state_) state_->disposed = true;
}

Subscription& Subscription::AddTo(Object& owner) {
    if (state_ && !state_->disposed) {
        if (owner.IsDestroying()) {
            state_->disposed = true;
        } else {
            state_->owners.emplace_back(&owner);
        }
    }
    return *this;
}

}  // namespace engine
