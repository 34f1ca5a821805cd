/*
 * Resolves a handle's slot and id to the live core on every call, so no pointer to a tween is kept
 * between calls. Setters write straight into that core and do nothing when Core returns null.
 * Ending a tween is left to the runner, which also handles completion and cleanup.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

// A killed core can stay in its slot until the runner sweeps, so it is filtered out here; this
// makes a handle inactive inside its own completion callback.
detail::TweenCore* TweenHandle::Core() const {
    auto* runner = detail::TweenRunner::CurrentIfAny();
    if (!runner) return nullptr;
    detail::TweenCore* c = runner->Find(slot_, id_);
    return (c && !c->killed) ? c : nullptr;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* c = Core()) c->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // Negative, NaN and infinite delays all become 0.
    if (auto* c = Core()) c->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(UpdatePhase phase, bool unscaled) const {
    if (auto* c = Core()) {
        c->phase = phase;
        c->unscaled = unscaled;
    }
    return *this;
}

TweenHandle TweenHandle::SetLink(SceneObject& object) const {
    if (auto* c = Core()) {
        c->hasLink = true;
        c->link.Reset(&object);
    }
    return *this;
}

TweenHandle TweenHandle::SetLink(Component& component) const {
    if (SceneObject* o = component.GetSceneObject()) return SetLink(*o);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (auto* c = Core()) {
        // Any negative count means endless and is stored as -1; 0 becomes one run.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (auto* c = Core()) c->onUpdate = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (auto* c = Core()) c->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (auto* c = Core()) detail::TweenRunner::Current().Kill(*c, complete);
}

void TweenHandle::Pause() const {
    if (auto* c = Core()) c->playing = false;
}

void TweenHandle::Play() const {
    if (auto* c = Core()) c->playing = true;
}

bool TweenHandle::IsActive() const {
    auto* c = Core();
    return c && c->Alive();
}

bool TweenHandle::IsPlaying() const {
    auto* c = Core();
    // Pausing is read from the outermost sequence, since the runner checks the playing flag of
    // top-level tweens only.
    return c && c->Alive() && c->Root().playing;
}

float TweenHandle::Duration() const {
    auto* c = Core();
    return c ? c->duration : 0.f;
}

float TweenHandle::Elapsed() const {
    auto* c = Core();
    return c ? static_cast<float>(c->elapsed) : 0.f;
}

}  // namespace engine
