#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class SceneObject;

/// Alpha, interactable and raycast-blocking flags for the whole subtree of its object; nested groups
/// multiply their alpha and combine their flags unless a group ignores its parents.
class CanvasGroup final : public Behaviour {
    ENGINE_TYPE_NAME("Engine.CanvasGroup")
public:
    float Alpha() const { return _alpha; }
    void Alpha(float alpha);
    bool Interactable() const { return _interactable; }
    void Interactable(bool value);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void BlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void IgnoreParentGroups(bool value);

    static bool InteractableFor(const SceneObject& object);

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
