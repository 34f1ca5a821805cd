#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"

/// Runs an action with a temporary debug-draw colour or matrix. The previous value comes back only when
/// the action returns normally.
class DebugDrawExtensions {
public:
    static void ChangeColor(const engine::Color& color, const std::function<void()>& action);
    /// The matrix is translation × rotation × scale of the transform's world pose (lossy scale).
    static void ChangeMatrix(const engine::Transform& transform, const std::function<void()>& action);
};
