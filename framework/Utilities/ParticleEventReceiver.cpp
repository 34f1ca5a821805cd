/*
 * Walks the object's tree once on waking to find the longest particle start lifetime, then on
 * every enabling starts a wait of that length which ends by invoking onEnd. Disabling stops the
 * wait through the stored routine handle. Wake has to run before OnEnable, because the wait takes
 * its length from interval.
 */
#include "framework/Utilities/ParticleEventReceiver.h"

#include <algorithm>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "foundation/Extensions/KeyCurveExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ParticleEventReceiver, engine::Behaviour>(ParticleEventReceiver::kTypeName)
                             .Field("onEnd", &ParticleEventReceiver::onEnd)
                             .Done();

// Multipliers are left out on purpose: the longest lifetime is read from the keys alone.
float LongestLifetime(const engine::MinMaxCurve& lifetime) {
    switch (lifetime.mode) {
        case engine::ParticleSystemCurveMode::Constant:
            return lifetime.constantMax;
        case engine::ParticleSystemCurveMode::Curve:
            return KeyCurveExtensions::GetMax(lifetime.curveMax);
        case engine::ParticleSystemCurveMode::TwoCurves:
            return std::max(KeyCurveExtensions::GetMax(lifetime.curveMin),
                            KeyCurveExtensions::GetMax(lifetime.curveMax));
        case engine::ParticleSystemCurveMode::TwoConstants:
            return std::max(lifetime.constantMin, lifetime.constantMax);
    }
    // Reached only by a mode outside the four cases; 0 leaves the running maximum in Wake as it
    // was.
    return 0.0f;
}

}  // namespace

void ParticleEventReceiver::Wake() {
    std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& object) {
        if (auto* system = object.GetComponent<engine::ParticleSystem>()) {
            // A system with constant 2 and another with two constants 1 and 3 give 3; a tree
            // without systems leaves 0.
            interval = std::max(interval, LongestLifetime(system->Main().startLifetime));
        }
        engine::Transform& transform = object.GetTransform();
        for (int i = 0; i < transform.ChildCount(); ++i) visit(*transform.GetChild(i)->GetSceneObject());
    };
    visit(*GetSceneObject());
}

void ParticleEventReceiver::OnEnable() {
    // Tested again when the wait ends, so nothing is invoked through a pointer that has emptied
    // meanwhile.
    engine::Ptr<ParticleEventReceiver> self(this);
    routine = BehaviourExtensions::CallWaitForSeconds(*this, interval, [self] {
        if (self) self->onEnd.Invoke();
    });
}

void ParticleEventReceiver::OnDisable() { BehaviourExtensions::SafeStopRoutine(*this, routine); }
