/*
 * Ticks the registered sources when the engine reaches one of two frame points, then removes those
 * that ended. The end of an owner or bound object is noticed by polling: Ended checks them before
 * each tick and records the result as disposed.
 */
#include "engine/reactive/ReactiveRunner.h"

#include <algorithm>

namespace engine::detail {
namespace {

bool Gone(const Object* o) { return o == nullptr || o->IsDestroying(); }

}  // namespace

ReactiveRunner::ReactiveRunner(Engine& engine) : engine_(engine) {
    hooks_.push_back(engine_.AddHook(frame::kUpdateObservables, [this] { Run(Point::Update); }));
    hooks_.push_back(engine_.AddHook(frame::kEndOfFrameObservables, [this] { Run(Point::EndOfFrame); }));
}

// The hooks capture this, so they have to go before the runner does.
ReactiveRunner::~ReactiveRunner() {
    for (auto id : hooks_) engine_.RemoveHook(id);
}

ReactiveRunner& ReactiveRunner::Current() { return Engine::Current().Service<ReactiveRunner>(); }

void ReactiveRunner::Add(Point point, SceneObject* object, std::shared_ptr<SubscriptionState> state,
                         std::function<void()> tick) {
    auto t = std::make_unique<Ticker>();
    // Kept apart from the pointer, which can read as null both for a destroyed object and for none
    // at all.
    t->bound = object != nullptr;
    t->object.Reset(object);
    t->state = std::move(state);
    t->tick = std::move(tick);
    lists_[static_cast<int>(point)].push_back(std::move(t));
}

bool ReactiveRunner::Ended(Ticker& t) {
    if (t.state->disposed) return true;
    bool ownerGone =
        std::any_of(t.state->owners.begin(), t.state->owners.end(), [](const Ptr<Object>& o) { return Gone(o.Get()); });
    if (ownerGone || (t.bound && Gone(t.object.Get()))) {
        t.state->disposed = true;
        return true;
    }
    return false;
}

void ReactiveRunner::Run(Point point) {
    auto& list = lists_[static_cast<int>(point)];
    // Sources added while ticking start at the next run.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // The reference survives an Add made during the tick: the vector may reallocate, but the
        // tickers stay where they are on the heap.
        Ticker& t = *list[i];
        if (Ended(t)) continue;
        if (t.bound && !t.object->ActiveInHierarchy()) continue;
        t.tick();
    }
    // Erasing waits until the loop is over, so indices stay valid while ticks dispose
    // subscriptions.
    std::erase_if(list, [](const std::unique_ptr<Ticker>& t) { return Ended(*t); });
}

}  // namespace engine::detail
