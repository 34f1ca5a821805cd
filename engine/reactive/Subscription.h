#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct SubscriptionState {
    bool disposed = false;
    std::vector<Ptr<Object>> owners;  // disposed once any of them is destroyed
};
}  // namespace detail

/// The link between a stream and its subscriber. Dropping the handle does not end the subscription; Dispose
/// or an owner's destruction does.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionState> state) : state_(std::move(state)) {}

    void Dispose();
    bool IsDisposed() const { return !state_ || state_->disposed; }
    /// Ends the subscription when the object (a scene object or a component) is destroyed.
    Subscription& AddTo(Object& owner);

private:
    std::shared_ptr<detail::SubscriptionState> state_;
};

}  // namespace engine
