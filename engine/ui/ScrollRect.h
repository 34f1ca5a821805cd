#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A view that moves its content inside its viewport by dragging, with inertia after the release and an
/// elastic or clamped stop at the content's edges. The drag handlers are virtual so that subclasses can
/// run their own steps around the view's.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_TYPE_NAME("Engine.ScrollRect")
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void Content(RectTransform* content) { _content.Reset(content); }
    /// The viewport; the scroll view's own rectangle unless set.
    RectTransform* Viewport() const;
    void Viewport(RectTransform* viewport) { _viewport.Reset(viewport); }
    bool Vertical() const { return _vertical; }
    void Vertical(bool value) { _vertical = value; }
    void SetMovementType(MovementType type) { _movementType = type; }
    bool Inertia() const { return _inertia; }
    void Inertia(bool value) { _inertia = value; }

    /// Canvas units per second of the content's inertial movement.
    Vector2 Velocity() const { return velocity_; }
    void Velocity(const Vector2& v) { velocity_ = v; }
    /// Ends the inertial movement where the content is.
    void StopMovement() { velocity_ = Vector2::Zero(); }
    bool IsDragging() const { return dragging_; }

    /// 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 NormalizedPosition();
    void NormalizedPosition(const Vector2& p);
    float HorizontalNormalizedPosition();
    void HorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition();
    void VerticalNormalizedPosition(float value);

    BindableEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

    Ptr<RectTransform> _content;
    Ptr<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    BindableEvent<Vector2> _onValueChanged;

protected:
    /// Content and view bounds in the viewport's space.
    void UpdateBounds();
    void SetContentAnchoredPosition(Vector2 position);
    Vector2 CalculateOffset(const Vector2& delta) const;

    Rect viewBounds_;
    Rect contentBounds_;

private:
    void SetNormalizedPosition(float value, int axis);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
