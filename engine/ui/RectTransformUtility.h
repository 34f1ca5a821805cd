#pragma once

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

/// Screen points (pixels, origin at the bottom left) and rectangles, through a camera for camera and world
/// canvases or through none for overlay canvases.
class RectTransformUtility {
public:
    /// The ray a screen point stands for: from the camera, or straight into the screen without one.
    static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
    /// Where the ray meets the rectangle's plane; empty when it runs parallel or the plane is behind it.
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(RectTransform& rect, const Vector2& screenPoint,
                                                                     const Camera* camera);
    /// The point in the rectangle's local space (the rectangle itself is RectTransform::Rect()).
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vector2& screenPoint,
                                                                     const Camera* camera);
    /// Lower and left edges inside, upper and right edges outside.
    static bool RectangleContainsScreenPoint(RectTransform& rect, const Vector2& screenPoint, const Camera* camera);
};

}  // namespace engine
