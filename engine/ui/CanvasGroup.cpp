/*
 * Holds the flags of a group and answers whether an object may be interacted with by walking up
 * through the enabled groups above it.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {
namespace {

template <class Fn>
void ForEachGroupUp(const SceneObject& object, Fn&& fn) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            // The callback ends the walk by returning false.
            if (!fn(*g)) return;
            if (g->IgnoreParentGroups()) return;
        }
    }
}

}  // namespace

void CanvasGroup::Alpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
    detail::UiSystem::MarkChanged();
}

// No change mark is needed for InteractableFor, which reads the flag afresh on each call.
void CanvasGroup::Interactable(bool value) { _interactable = value; }

void CanvasGroup::BlocksRaycasts(bool value) { _blocksRaycasts = value; }

void CanvasGroup::IgnoreParentGroups(bool value) {
    _ignoreParentGroups = value;
    detail::UiSystem::MarkChanged();
}

bool CanvasGroup::InteractableFor(const SceneObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) {
        // The first group that is not interactable settles the answer; with no enabled group it
        // stays true.
        result = g.Interactable();
        return result;
    });
    return result;
}

}  // namespace engine
