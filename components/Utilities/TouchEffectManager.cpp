/*
 * Turns each press into an effect instance: Update picks a camera, lets a hit on a share button
 * cancel, converts the pointer to world space and spawns the template under this object.
 * AllDestroyEffects later finds those children again by the template's name.
 */
#include "components/Utilities/TouchEffectManager.h"

#include "engine/content/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {

const bool kRegistered = engine::TypeBuilder<TouchEffectManager, engine::Behaviour>(TouchEffectManager::kTypeName)
                             .Field("effectTemplate", &TouchEffectManager::effectTemplate)
                             .Done();

/// The main camera, unless there are several: then the deepest one above −10 (the first of equal depths).
engine::Camera* EffectCamera() {
    engine::Camera* chosen = engine::Camera::Main();
    const std::vector<engine::Camera*> all = engine::Camera::AllCameras();
    if (all.size() > 1) {
        // Cameras at −10 or below never win, so the main camera stays if there is no higher one.
        // With depths 0, 5 and 5 the second is taken, as an equal depth does not replace it.
        float deepest = -10.0f;
        for (engine::Camera* camera : all) {
            if (camera->Depth() > deepest) {
                deepest = camera->Depth();
                chosen = camera;
            }
        }
    }
    return chosen;
}

}  // namespace

void TouchEffectManager::Wake() { CheckInstance(); }

engine::SceneObject* TouchEffectManager::InstantiateEffect(const engine::Vector3& position, engine::Transform* parent) {
    if (!effectTemplate) return nullptr;
    return engine::Instantiate(effectTemplate.Get(), position, engine::Quaternion::Identity(), parent);
}

void TouchEffectManager::AllDestroyEffects() {
    if (!effectTemplate) return;
    const std::string& name = effectTemplate->Name();
    engine::Transform& transform = GetSceneObject()->GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        engine::SceneObject* child = transform.GetChild(i)->GetSceneObject();
        if (child->Name().find(name) != std::string::npos) engine::Destroy(child);
    }
}

void TouchEffectManager::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = EffectCamera();
    if (!camera) return;
    const engine::Vector3 pointer = engine::Input::MousePosition();

    if (engine::EventSystem* events = engine::EventSystem::Current()) {
        engine::PointerEventData data;
        data.position = engine::Vector2(pointer.x, pointer.y);
        // The result list is a member, so its storage can be reused between presses.
        events->RaycastAll(data, raycastResults);
        for (const auto& hit : raycastResults) {
            // One matching hit anywhere in the list is enough, even below other elements.
            if (hit.gameObject && hit.gameObject->Name().find("shareButton") != std::string::npos) return;
        }
    }

    engine::Vector3 world = camera->ScreenToWorldPoint(pointer);
    // Puts the effect on the z = 0 plane, whatever depth the conversion gave.
    world.z = 0.0f;
    InstantiateEffect(world, &GetSceneObject()->GetTransform());
}
