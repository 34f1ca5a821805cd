/*
 * Each method has the camera turn the screen point into a world ray and passes it to one physics
 * query, which differs only in how hits come back: an optional, a new vector or the caller's span.
 * Nothing is kept between calls.
 */
#include "foundation/Extensions/CameraExtensions.h"

#include <cstdint>

std::optional<engine::RaycastHit> CameraExtensions::ScreenPointToRaycast(
    const engine::Camera& camera, const engine::Vector3& pos, float maxDistance, int layerMask,
    engine::QueryTriggerInteraction queryTriggerInteraction) {
    // The cast keeps the mask's bit pattern: -5 becomes 0xFFFFFFFB, every bit set except bit 2.
    return engine::Physics::Raycast(camera.ScreenPointToRay(pos), maxDistance, static_cast<uint32_t>(layerMask),
                                    queryTriggerInteraction);
}

std::vector<engine::RaycastHit> CameraExtensions::ScreenPointToRaycastAll(
    const engine::Camera& camera, const engine::Vector3& pos, float maxDistance, int layerMask,
    engine::QueryTriggerInteraction queryTriggerInteraction) {
    return engine::Physics::RaycastAll(camera.ScreenPointToRay(pos), maxDistance, static_cast<uint32_t>(layerMask),
                                       queryTriggerInteraction);
}

int CameraExtensions::ScreenPointToRaycastNonAlloc(const engine::Camera& camera, const engine::Vector3& pos,
                                                   std::span<engine::RaycastHit> results, float maxDistance,
                                                   int layerMask,
                                                   engine::QueryTriggerInteraction queryTriggerInteraction) {
    // Read results only up to the returned count, not up to its size.
    return engine::Physics::RaycastNonAlloc(camera.ScreenPointToRay(pos), results, maxDistance,
                                            static_cast<uint32_t>(layerMask), queryTriggerInteraction);
}
