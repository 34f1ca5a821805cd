#include "foundation/Extensions/MyLib/AnimatorExtensions.h"

#include "engine/core/Object.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/LoopTiming.h"
#include "engine/task/Task.h"
#include "engine/task/Waits.h"

#include <utility>

namespace MyLib::Extensions {

namespace {

engine::Task<void> WaitCore(engine::Ptr<engine::Animator> animator, std::string nextStateName,
                            std::function<void()> onComplete, engine::CancellationToken token) {
    co_await engine::Yield(engine::LoopTiming::Update, token);
    // A destroyed animator (its object still alive) would never reach the state: the wait ends then too.
    // Named rather than a temporary of the co_await: GCC 12 destroys such temporaries twice.
    const engine::WaitUntil reached(
        [&animator, &nextStateName] { return !animator || animator->GetCurrentStateInfo(0).IsName(nextStateName); },
        engine::LoopTiming::Update, token);
    co_await reached;
    if (!animator) co_return;
    if (onComplete) onComplete();
}

}  // namespace

void AnimatorExtensions::WaitForStateChange(engine::Animator& animator, std::string nextStateName,
                                            std::function<void()> onComplete) {
    engine::CancellationToken token = engine::CancellationToken::BoundTo(*animator.GetSceneObject());
    WaitCore(engine::Ptr<engine::Animator>(&animator), std::move(nextStateName), std::move(onComplete),
             std::move(token))
        .Forget();
}

void AnimatorExtensions::PlayAndWaitForStateChange(engine::Animator& animator, const std::string& stateName,
                                                   std::string nextStateName, std::function<void()> onComplete) {
    animator.Play(stateName);
    WaitForStateChange(animator, std::move(nextStateName), std::move(onComplete));
}

}  // namespace MyLib::Extensions
