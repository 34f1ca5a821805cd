/*
 * Switches its object off after the longest run among its particle systems. Wake measures them
 * once and must come before OnEnable, which starts the wait with the interval found. OnDisable
 * stops that wait.
 */
#include "components/Utilities/ParticleDisabler.h"

#include <algorithm>

#include "components/Utilities/ParticleDestroyer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "foundation/Extensions/TransformExtensions.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ParticleDisabler, engine::Behaviour>(ParticleDisabler::kTypeName).Done();

}  // namespace

void ParticleDisabler::UpdateInterval(engine::ParticleSystem& particleSystem) {
    float t = ParticleDestroyer::GetMaxValue(particleSystem.Main().startLifetime);
    if (particleSystem.Trails().enabled) t += ParticleDestroyer::GetMaxValue(particleSystem.Trails().lifetime);
    t += particleSystem.Main().duration;
    // The interval only grows: a run of 2 + 5 = 7 seconds followed by one of 4 leaves it at 7.
    interval = std::max(interval, t);
}

void ParticleDisabler::Wake() {
    auto update = [this](engine::ParticleSystem& ps) { UpdateInterval(ps); };
    engine::Transform& transform = GetSceneObject()->GetTransform();
    TransformExtensions::FindComponent<engine::ParticleSystem>(transform, update);
    TransformExtensions::FindAllChildrensComponent<engine::ParticleSystem>(transform, update);
}

void ParticleDisabler::OnEnable() {
    engine::Ptr<ParticleDisabler> self(this);
    routine = BehaviourExtensions::CallWaitForSeconds(*this, interval, [self] {
        if (self) self->GetSceneObject()->SetActive(false);
    });
}

// Without this, a wait begun in an earlier enabling could switch the object off too early after it
// is enabled again.
void ParticleDisabler::OnDisable() { BehaviourExtensions::SafeStopRoutine(*this, routine); }
