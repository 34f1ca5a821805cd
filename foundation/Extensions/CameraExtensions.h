#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

#include <optional>
#include <span>
#include <vector>

/// Physics raycasts along a camera's ray through a screen point (pixels from the bottom-left corner).
/// The default layer mask, -5, is every layer but "Ignore Raycast".
class CameraExtensions {
public:
    /// The nearest hit, if the ray hits a collider.
    static std::optional<engine::RaycastHit> ScreenPointToRaycast(
        const engine::Camera& camera, const engine::Vector3& pos, float maxDistance = engine::Mathf::Infinity,
        int layerMask = -5,
        engine::QueryTriggerInteraction queryTriggerInteraction = engine::QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, in a new list.
    static std::vector<engine::RaycastHit> ScreenPointToRaycastAll(
        const engine::Camera& camera, const engine::Vector3& pos, float maxDistance = engine::Mathf::Infinity,
        int layerMask = -5,
        engine::QueryTriggerInteraction queryTriggerInteraction = engine::QueryTriggerInteraction::UseGlobal);
    /// Writes the nearest hits into the caller's results and returns how many; allocates nothing, so a
    /// per-frame pointer raycast stays free of garbage.
    static int ScreenPointToRaycastNonAlloc(
        const engine::Camera& camera, const engine::Vector3& pos, std::span<engine::RaycastHit> results,
        float maxDistance = engine::Mathf::Infinity, int layerMask = -5,
        engine::QueryTriggerInteraction queryTriggerInteraction = engine::QueryTriggerInteraction::UseGlobal);
};
