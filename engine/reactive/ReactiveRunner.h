/*
 * Declares the service that runs stream sources at two points of the frame, holding each until its
 * subscription is disposed or an object it depends on goes.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Subscription.h"

namespace engine::detail {

/// Per-engine list of frame-driven stream sources.
class ReactiveRunner final : public EngineService {
public:
    // The values index lists_, so another point needs another list.
    enum class Point { Update, EndOfFrame };

    explicit ReactiveRunner(Engine& engine);
    ~ReactiveRunner() override;
    ReactiveRunner(const ReactiveRunner&) = delete;
    ReactiveRunner& operator=(const ReactiveRunner&) = delete;

    static ReactiveRunner& Current();

    /// object: when given, ticks only while it is active and ends with it.
    void Add(Point point, SceneObject* object, std::shared_ptr<SubscriptionState> state, std::function<void()> tick);
    // Ended sources still count until the next Run of their point sweeps them.
    size_t Count() const { return lists_[0].size() + lists_[1].size(); }

private:
    struct Ticker {
        bool bound = false;
        Ptr<SceneObject> object;
        std::shared_ptr<SubscriptionState> state;
        std::function<void()> tick;
    };
    void Run(Point point);
    static bool Ended(Ticker& t);

    Engine& engine_;
    std::vector<std::unique_ptr<Ticker>> lists_[2];
    // Ids to hand back to the engine on destruction.
    std::vector<Engine::HookId> hooks_;
};

}  // namespace engine::detail
