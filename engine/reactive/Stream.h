#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/reactive/Subscription.h"

namespace engine {

/// A cold stream of values: each Subscribe starts its own run of the source and its own operator state.
/// Values arrive on the main thread from the engine loop.
template <class T>
class Stream {
public:
    using Observer = std::function<void(const T&)>;
    using State = std::shared_ptr<detail::SubscriptionState>;
    /// Connects an observer to the source for one subscription.
    using Source = std::function<void(Observer, const State&)>;

    explicit Stream(Source source) : source_(std::move(source)) {}

    /// Maps each value.
    template <class F>
    auto Select(F fn) const {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        Source src = source_;
        return Stream<U>([src, fn](typename Stream<U>::Observer next, const State& state) {
            src([fn, next = std::move(next)](const T& v) mutable { next(fn(v)); }, state);
        });
    }

    Stream Where(std::function<bool(const T&)> predicate) const {
        Source src = source_;
        return Stream([src, predicate](Observer next, const State& state) {
            src(
                [predicate, next = std::move(next)](const T& v) {
                    if (predicate(v)) next(v);
                },
                state);
        });
    }

    /// Passes a value only when it differs from the previous one (the first always passes).
    Stream DistinctUntilChanged() const {
        Source src = source_;
        return Stream([src](Observer next, const State& state) {
            src(
                [next = std::move(next), last = std::optional<T>()](const T& v) mutable {
                    if (last && *last == v) return;
                    last = v;
                    next(v);
                },
                state);
        });
    }

    /// Drops the first count values.
    Stream Skip(int count) const {
        Source src = source_;
        return Stream([src, count](Observer next, const State& state) {
            src(
                [next = std::move(next), left = count](const T& v) mutable {
                    if (left > 0) {
                        --left;
                        return;
                    }
                    next(v);
                },
                state);
        });
    }

    Subscription Subscribe(Observer onNext) const {
        auto state = std::make_shared<detail::SubscriptionState>();
        if (onNext) source_(std::move(onNext), state);
        return Subscription(state);
    }

private:
    Source source_;
};

}  // namespace engine
