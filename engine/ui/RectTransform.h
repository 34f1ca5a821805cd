#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A transform that places its object as a rectangle inside its parent's rectangle.
///
/// The anchors are fractions of the parent's rectangle; the anchored position is the pivot's offset from the
/// anchors' reference point and the size delta is what the rectangle adds to the distance between the anchors.
/// The local x and y follow from these and are kept in step with the parent's rectangle; setting the local
/// position from outside (tweens, code) moves the anchored position along.
class RectTransform final : public Transform {
    ENGINE_TYPE_NAME("Engine.RectTransform")
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 AnchorMin() const { return _anchorMin; }
    void AnchorMin(const Vector2& v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void AnchorMax(const Vector2& v);
    /// (0, 0) is the bottom-left corner of the rectangle, (1, 1) the top-right.
    Vector2 Pivot() const { return _pivot; }
    void Pivot(const Vector2& v);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void AnchoredPosition(const Vector2& v);
    /// The size relative to the anchors: the rectangle's size minus the distance between the anchors.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SizeDelta(const Vector2& v);
    /// The lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const;
    void OffsetMin(const Vector2& v);
    /// The upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const;
    void OffsetMax(const Vector2& v);

    /// The rectangle in local space: its position is the lower-left corner relative to the pivot.
    engine::Rect Rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// Corners in local space, clockwise from the bottom left.
    std::array<Vector3, 4> LocalCorners() const;
    /// Corners in world space, clockwise from the bottom left.
    std::array<Vector3, 4> WorldCorners();

    /// Size of the parent's rectangle; zero when the parent is no rectangle.
    Vector2 ParentSize() const;
    /// Rewrites the local x and y of this rectangle and its ancestors from their anchors (after fields were
    /// written directly, as content does).
    void SyncUpwards();
    /// Rewrites the local x and y of the whole subtree from the anchors.
    void SyncSubtree();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};

protected:
    void OnPoseChanged() override;

private:
    /// Where the anchored position counts from, in the parent's local space.
    Vector2 AnchorReference() const;
    void ApplySelf();
    void ApplyChildren();
    void Changed();

    Vector2 written_;
    bool applying_ = false;
};

}  // namespace engine
