/*
 * Casts a ray from a screen point onto the plane through a rectangle's pivot, then takes the hit
 * into local space and tests it against Rect(). Each step builds on the one before, so a ray with
 * no hit comes out as an empty optional, or as false from the containment test.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& p) {
    if (camera) return camera->ScreenPointToRay({p.x, p.y, 0});
    return Ray({p.x, p.y, -100.0f}, Vector3::Forward());
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const Camera* camera) {
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    // Fields may have been written directly, so the position is brought up to date before it is
    // read.
    rect.SyncUpwards();
    const Vector3 normal = rect.Rotation() * Vector3::Back();
    const Vector3 point = rect.Position();
    const float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-8f) return std::nullopt;
    const float t = Vector3::Dot(point - ray.origin, normal) / denom;
    // Without a camera the ray's start at z -100 is only nominal, so a plane behind it still
    // counts: an unrotated one at z -200 gives t = -100.
    if (camera && t < 0) return std::nullopt;
    return ray.GetPoint(t);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const Camera* camera) {
    auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    const Vector3 local = rect.InverseTransformPoint(*world);
    return Vector2(local.x, local.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.Rect().Contains(*local);
}

}  // namespace engine
