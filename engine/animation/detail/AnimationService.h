#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class PlayableDirector;
}  // namespace engine

namespace engine::detail {

/// Per-engine list of live animators and directors, advanced in the animation phase: directors first, so that
/// clips started by a timeline are sampled in the same frame.
class AnimationService final : public EngineService {
public:
    explicit AnimationService(Engine& engine);
    ~AnimationService() override;

    static AnimationService& Get() { return Engine::Current().Service<AnimationService>(); }

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(PlayableDirector* director);
    void Remove(PlayableDirector* director);

private:
    void Run();

    Engine* engine_;
    Engine::HookId hook_;
    std::vector<Ptr<Animator>> animators_;
    std::vector<Ptr<PlayableDirector>> directors_;
};

}  // namespace engine::detail
