#pragma once

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

// Where things are drawn on the screen, in pixels from the bottom left, as the tests of the screen's layout read it.
namespace apptest {

/// The rectangle that the meshes under `root` cover through `camera`: the hull of their bounds' projected corners.
/// Zero-sized when nothing is drawn there or any of it lies behind the camera.
inline engine::Rect ScreenRectOf(const engine::SceneObject& root, const engine::Camera& camera) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto* part : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds b = part->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 p((corner & 1) ? b.Max().x : b.Min().x, (corner & 2) ? b.Max().y : b.Min().y,
                                    (corner & 4) ? b.Max().z : b.Min().z);
            const engine::Vector3 s = camera.WorldToScreenPoint(p);
            if (s.z <= 0.0f) return {};
            x0 = std::min(x0, s.x);
            y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x);
            y1 = std::max(y1, s.y);
        }
    }
    return x1 > x0 ? engine::Rect(x0, y0, x1 - x0, y1 - y0) : engine::Rect();
}

/// The screen rectangle of a UI element on a screen-space canvas.
inline engine::Rect ScreenRectOf(engine::RectTransform& rect) {
    const std::array<engine::Vector3, 4> corners = rect.WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

}  // namespace apptest
