/*
 * Swaps a shared debug-draw setting around a callback: save, set, run, restore. Since the saved
 * value is whatever was current, calls can nest.
 */
#include "foundation/Extensions/DebugDrawExtensions.h"

#include "engine/render/DebugDraw.h"

void DebugDrawExtensions::ChangeColor(const engine::Color& color, const std::function<void()>& action) {
    engine::Color previous = engine::DebugDraw::Color();
    engine::DebugDraw::Color(color);
    // Calling an empty std::function would throw and skip the restore.
    if (action) action();
    engine::DebugDraw::Color(previous);
}

void DebugDrawExtensions::ChangeMatrix(const engine::Transform& transform, const std::function<void()>& action) {
    engine::Matrix4x4 previous = engine::DebugDraw::Matrix();
    engine::DebugDraw::Matrix(
        engine::Matrix4x4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale()));
    if (action) action();
    engine::DebugDraw::Matrix(previous);
}
