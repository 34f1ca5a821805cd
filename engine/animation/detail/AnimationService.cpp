/*
 * Keeps an engine's animators and directors in two lists and advances them from a hook that is
 * added in the constructor and removed in the destructor. Add and Remove edit the lists, while Run
 * walks copies of them.
 */
#include "engine/animation/detail/AnimationService.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/Time.h"

namespace engine::detail {

AnimationService::AnimationService(Engine& engine) : engine_(&engine) {
    hook_ = engine_->AddHook(frame::kAnimators, [this] { Run(); });
}

AnimationService::~AnimationService() { engine_->RemoveHook(hook_); }

void AnimationService::Add(Animator* animator) {
    // A second entry would advance the same animator twice per frame.
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.emplace_back(animator);
}

void AnimationService::Remove(Animator* animator) {
    std::erase_if(animators_, [animator](const Ptr<Animator>& p) { return !p || p.Get() == animator; });
}

void AnimationService::Add(PlayableDirector* director) {
    if (std::find(directors_.begin(), directors_.end(), director) == directors_.end()) {
        directors_.emplace_back(director);
    }
}

void AnimationService::Remove(PlayableDirector* director) {
    std::erase_if(directors_, [director](const Ptr<PlayableDirector>& p) { return !p || p.Get() == director; });
}

void AnimationService::Run() {
    Engine::WalkGuard guard(*engine_);
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Callbacks may add or remove entries, which would invalidate iterators into the member list.
    // A director added during this loop waits for the next frame, but the animator list is copied
    // afterwards, so an animator added here still updates in this one.
    auto directors = directors_;
    for (auto& d : directors) {
        // Tested at each entry's turn, since an earlier callback may have disabled it.
        if (!d || !d->IsActiveAndEnabled() || d->TimeUpdateMode() == DirectorUpdateMode::Manual) continue;
        d->Advance(d->TimeUpdateMode() == DirectorUpdateMode::UnscaledGameTime ? unscaled : scaled);
    }
    auto animators = animators_;
    for (auto& a : animators) {
        if (!a || !a->IsActiveAndEnabled()) continue;
        a->Update(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    std::erase_if(animators_, [](const Ptr<Animator>& p) { return !p; });
    std::erase_if(directors_, [](const Ptr<PlayableDirector>& p) { return !p; });
}

}  // namespace engine::detail
