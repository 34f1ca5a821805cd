#pragma once

#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEventData.h"
#include "foundation/Utilities/SingletonBehaviour.h"

#include <vector>

/// Spawns a touch effect under itself wherever the player presses, except on a share button.
class TouchEffectManager : public SingletonBehaviour<TouchEffectManager> {
    ENGINE_TYPE_NAME("TouchEffectManager")

public:
    /// An effect at position with no rotation under parent (none: at the root).
    engine::SceneObject* InstantiateEffect(const engine::Vector3& position, engine::Transform* parent);
    /// Destroys the children whose names contain the template's name.
    void AllDestroyEffects();

    void Wake() override;
    void Update() override;

    engine::Ptr<engine::Template> effectTemplate;

private:
    std::vector<engine::RaycastResult> raycastResults;
};
