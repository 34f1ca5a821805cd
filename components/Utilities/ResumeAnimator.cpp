/*
 * Records an animator's layer states and chosen parameters and plays them back when the component
 * is enabled. Saving is started from outside, through Save or, for a whole hierarchy,
 * RestoreAnimator; OnEnable then calls Restore. Wake must run first, since it finds the animator
 * and sizes the layer records. Parameter values are stored by their position in the parameter
 * asset's list, so that list must keep its order and types between save and restore.
 */
#include "components/Utilities/ResumeAnimator.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

const bool kRegistered = engine::TypeBuilder<ResumeAnimator, engine::Behaviour>(ResumeAnimator::kTypeName)
                             .Field("parameter", &ResumeAnimator::parameter)
                             .Done();

void SaveAll(engine::SceneObject& object) {
    for (ResumeAnimator* resume : object.GetComponents<ResumeAnimator>()) resume->Save();
    engine::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        engine::SceneObject* child = transform.GetChild(i)->GetSceneObject();
        // An inactive child is passed over with everything below it, so whatever it saved earlier
        // is not overwritten.
        if (child->ActiveInHierarchy()) SaveAll(*child);
    }
}

}  // namespace

void ResumeAnimator::Wake() {
    anim.Reset(GetSceneObject()->GetComponent<engine::Animator>());
    // Without an animator the list is empty, and both Save and Restore return at once.
    layerInfo.assign(anim ? static_cast<size_t>(anim->LayerCount()) : 0u, LayerInfo{});
}

void ResumeAnimator::OnEnable() { Restore(); }

void ResumeAnimator::RestoreAnimator(engine::SceneObject& target) { SaveAll(target); }

void ResumeAnimator::Save() {
    if (!anim) return;
    const int layers = anim->LayerCount();
    // Grows if the animator has gained layers and never shrinks, so the index i below stays in
    // range.
    if (layerInfo.size() < static_cast<size_t>(layers)) layerInfo.resize(static_cast<size_t>(layers));
    for (int i = 0; i < layers; ++i) {
        const engine::AnimatorStateInfo info = anim->GetCurrentStateInfo(i);
        layerInfo[static_cast<size_t>(i)] = {info.fullPathHash, info.normalizedTime};
    }
    if (!parameter) return;
    const auto& infos = parameter->parameterInfos;
    // Created at the first save with an asset; until then Restore leaves the parameters alone.
    if (!parameters) parameters.emplace(infos.size());
    if (parameters->size() < infos.size()) parameters->resize(infos.size());
    for (size_t k = 0; k < infos.size(); ++k) {
        const int id = infos[k].hashName;
        switch (infos[k].type) {
            case ParameterType::FLOAT:
                (*parameters)[k] = anim->GetFloat(id);
                break;
            case ParameterType::INT:
                (*parameters)[k] = anim->GetInteger(id);
                break;
            case ParameterType::BOOL:
            // A trigger is read as a bool, so one that is set but not yet consumed is recorded as
            // true.
            case ParameterType::TRIGGER:
                (*parameters)[k] = anim->GetBool(id);
                break;
            default:
                // An unlisted type writes nothing; a slot that was never filled stays empty and
                // Restore skips it.
                break;
        }
    }
}

void ResumeAnimator::Restore() {
    if (!anim) return;
    const int layers = anim->LayerCount();
    if (layerInfo.size() < static_cast<size_t>(layers)) layerInfo.resize(static_cast<size_t>(layers));
    for (int i = 0; i < layers; ++i) {
        // Before the first Save the records hold hash 0 and time 0, and those are what is passed
        // here.
        anim->Play(layerInfo[static_cast<size_t>(i)].nameHash, i, layerInfo[static_cast<size_t>(i)].time);
    }
    if (!parameter || !parameters) return;
    const auto& infos = parameter->parameterInfos;
    // Bounded by both lists, since the asset may have gained entries since the save: with 3 saved
    // and 5 listed, the last 2 are left untouched.
    for (size_t k = 0; k < infos.size() && k < parameters->size(); ++k) {
        const std::any& value = (*parameters)[k];
        if (!value.has_value()) continue;
        const int id = infos[k].hashName;
        switch (infos[k].type) {
            case ParameterType::FLOAT:
                // The cast must name exactly the type Save stored, or std::any_cast throws.
                anim->SetFloat(id, std::any_cast<float>(value));
                break;
            case ParameterType::INT:
                anim->SetInteger(id, std::any_cast<int>(value));
                break;
            case ParameterType::BOOL:
            case ParameterType::TRIGGER:
                anim->SetBool(id, std::any_cast<bool>(value));
                break;
            default:
                break;
        }
    }
}
