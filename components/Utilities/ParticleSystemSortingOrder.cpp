/*
 * Writes a stored sorting order to the particle renderer on the same object. Wake applies the
 * registered field's value, and the setter applies a new one through the same Apply.
 */
#include "components/Utilities/ParticleSystemSortingOrder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<ParticleSystemSortingOrder, engine::Behaviour>(ParticleSystemSortingOrder::kTypeName)
        .Field("sortingOrder", &ParticleSystemSortingOrder::sortingOrder)
        .Done();

}  // namespace

void ParticleSystemSortingOrder::SortingOrder(int order) {
    sortingOrder = order;
    Apply();
}

void ParticleSystemSortingOrder::Wake() { Apply(); }

void ParticleSystemSortingOrder::Apply() {
    auto* renderer = GetSceneObject()->GetComponent<engine::ParticleSystemRenderer>();
    // The stored order is kept even without a renderer, so a later Apply can still use it.
    if (!renderer) {
        engine::Log::Warning(GetSceneObject()->Name() + ": ParticleSystemSortingOrder needs a particle renderer.");
        return;
    }
    renderer->SortingOrder(sortingOrder);
}
