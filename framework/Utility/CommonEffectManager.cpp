/*
 * Rents an effect instance from the pool, places it and hooks its end events so that it goes back
 * under the key it was rented with. PlayCore does the renting and placing, then calls ReturnOnEnd
 * once for each kind of receiver. It returns null, with nothing placed, when the pool is absent or
 * hands out no instance.
 */
#include "framework/Utility/CommonEffectManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/Utilities/AnimationEndReceiver.h"
#include "framework/Utilities/ParticleEventReceiver.h"

namespace MyLib::Utility {
namespace {

const bool kRegistered = engine::TypeBuilder<CommonEffectManager, engine::Behaviour>(CommonEffectManager::kTypeName)
                             .Field("_pool", &CommonEffectManager::_pool)
                             .Done();

// Code-added listeners are cleared first, so a reused instance keeps exactly one return listener.
template <class Receiver>
void ReturnOnEnd(Receiver* receiver, ObjectPool& pool, engine::SceneObject& instance, int key) {
    // An instance may lack either kind of receiver, so a null one is simply skipped.
    if (!receiver) return;
    receiver->OnEnd().RemoveAllListeners();
    // The listener can run long after this call, so it holds engine pointers and tests both before
    // returning the instance.
    engine::Ptr<ObjectPool> poolRef(&pool);
    engine::Ptr<engine::SceneObject> instanceRef(&instance);
    receiver->OnEnd().AddListener([poolRef, instanceRef, key] {
        if (poolRef && instanceRef) poolRef->Return(instanceRef.Get(), key);
    });
}

}  // namespace

engine::SceneObject* CommonEffectManager::PlayCore(const engine::Template* effectTemplate, int key,
                                                   const engine::Vector3& position, const engine::Vector3& angle,
                                                   float scale) {
    ObjectPool* pool = _pool.Get();
    if (!pool) {
        engine::Log::Error("CommonEffectManager on " + GetSceneObject()->Path() + " has no pool; no effect is played.");
        return nullptr;
    }
    engine::SceneObject* instance = pool->Rental(effectTemplate, key, pool->GetTransform());
    if (!instance) return nullptr;
    engine::Transform& transform = instance->GetTransform();
    // Set on every play, because a reused instance may still carry the placement of its last one.
    transform.Position(position);
    transform.EulerAngles(angle);
    transform.LocalScale(engine::Vector3(scale, scale, scale));
    ReturnOnEnd(instance->GetComponentInChildren<ParticleEventReceiver>(), *pool, *instance, key);
    ReturnOnEnd(instance->GetComponentInChildren<AnimationEndReceiver>(), *pool, *instance, key);
    return instance;
}

}  // namespace MyLib::Utility
