/*
 * Builds the per-frame streams. Nothing is registered until Subscribe runs the source, which then
 * adds a ticker to the current engine's ReactiveRunner.
 */
#include "engine/reactive/Observable.h"

#include "engine/core/SceneObject.h"
#include "engine/reactive/ReactiveRunner.h"

namespace engine {
namespace {

Stream<int64_t> Every(detail::ReactiveRunner::Point point, SceneObject* object) {
    Ptr<SceneObject> bound(object);
    return Stream<int64_t>([point, bound](Stream<int64_t>::Observer next, const Stream<int64_t>::State& state) {
        // Raw() being set while the pointer tests false marks an object that has gone; a stream
        // made without an object has a null Raw() and carries on.
        if (bound.Raw() && !bound) {
            state->disposed = true;  // the object went before the subscription
            return;
        }
        // The counter lives in the callback, so each subscription starts at 0.
        detail::ReactiveRunner::Current().Add(
            point, bound.Get(), state, [next = std::move(next), count = int64_t{0}]() mutable { next(count++); });
    });
}

}  // namespace

Stream<int64_t> Observable::EveryUpdate() { return Every(detail::ReactiveRunner::Point::Update, nullptr); }

Stream<int64_t> Observable::EveryUpdate(SceneObject& object) {
    return Every(detail::ReactiveRunner::Point::Update, &object);
}

Stream<int64_t> Observable::EveryEndOfFrame() { return Every(detail::ReactiveRunner::Point::EndOfFrame, nullptr); }

Stream<int64_t> Observable::EveryEndOfFrame(SceneObject& object) {
    return Every(detail::ReactiveRunner::Point::EndOfFrame, &object);
}

}  // namespace engine
