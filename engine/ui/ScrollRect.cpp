/*
 * Moves a content rectangle under a viewport by changing its anchored position. UpdateBounds
 * measures both rectangles in the viewport's space, and CalculateOffset reads those cached bounds
 * to find the gap a planned move would leave at an edge, so they must be fresh before it runs. A
 * drag positions the content from values recorded at its start, while LateUpdate estimates the
 * velocity that drives inertia after the release. LateUpdate also raises the value-changed event
 * by comparing positions between frames.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Shortens a distance past the edge, keeping its sign and staying below the view size. For 100
// units in a 200-unit view, 100 * 0.55 / 200 is 0.275, and (1 - 1 / 1.275) * 200 gives about 43.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

/// Critically damped spring towards the target, as the elastic stop uses.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A rational approximation of e^-x: for x = 1 it gives 1 / 2.715, about 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that passes the target ends on it with zero velocity, so the spring cannot swing to
    // the other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    SceneObject* o = GetSceneObject();
    return o ? dynamic_cast<RectTransform*>(&o->GetTransform()) : nullptr;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = Viewport();
    RectTransform* content = _content.Get();
    if (!view) return;
    viewBounds_ = view->Rect();
    if (!content) {
        contentBounds_ = viewBounds_;
        return;
    }
    auto corners = content->WorldCorners();
    const Matrix4x4 toView = view->WorldToLocalMatrix();
    Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const auto& c : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        min = Vector2::Min(min, {p.x, p.y});
        max = Vector2::Max(max, {p.x, p.y});
    }
    Rect b = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    // Content smaller than the view stays put at its pivot's side.
    const Vector2 pivot = content->Pivot();
    // With a 100-unit view, 40-unit content and a pivot of 0.5, the box grows by 60 and starts 30
    // lower. It then spans 100 units, so the offset code treats it like content of exactly the
    // view's size.
    for (int axis = 0; axis < 2; ++axis) {
        const float vs = viewBounds_.Size()[axis], cs = b.Size()[axis];
        if (cs < vs) {
            const float diff = vs - cs;
            Vector2 pos = b.Position(), size = b.Size();
            pos[axis] -= diff * pivot[axis];
            size[axis] = vs;
            b = Rect(pos, size);
        }
    }
    contentBounds_ = b;
}

// Returns the correction that closes the gap left by a shift of delta. For a view of 0..100 and
// content of -50..150, a delta of 70 puts the content's low edge at 20, so the offset is -20. An
// axis with scrolling off stays zero.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.Min() + delta, max = contentBounds_.Max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 && !_horizontal) continue;
        if (axis == 1 && !_vertical) continue;
        if (min[axis] > viewBounds_.Min()[axis]) {
            offset[axis] = viewBounds_.Min()[axis] - min[axis];
        } else if (max[axis] < viewBounds_.Max()[axis]) {
            offset[axis] = viewBounds_.Max()[axis] - max[axis];
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (Vector2::Equals(position, current)) return;
    content->AnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* view = Viewport();
    if (!view || !_content) return;
    UpdateBounds();
    pointerStartLocal_ = Vector2::Zero();
    if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                              eventData.PressEventCamera())) {
        pointerStartLocal_ = *local;
    }
    // OnDrag measures from these start values rather than from the last event, so the elastic
    // shortening is not applied on top of itself.
    contentStartPosition_ = _content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* view = Viewport();
    if (!view || !_content) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                          eventData.PressEventCamera());
    if (!local) return;
    UpdateBounds();
    const Vector2 pointerDelta = *local - pointerStartLocal_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    // Adding the offset has put the content on the edge. The elastic type lets it out again by the
    // shortened distance, while the clamped type stays there.
    if (_movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept, so LateUpdate can carry the movement on after the release.
void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!dragging_ && (offset.SqrMagnitude() > 0 || velocity_.SqrMagnitude() > 0)) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over an axis that is past its edge, even with inertia off. It also
            // starts from rest, since the offset itself pulls.
            if (_movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, which makes the slowing
                // independent of the frame rate: at 0.135, 1000 units per second fall to about 967
                // after 1/60 s and to 135 after a full second.
                velocity_[axis] *= std::pow(_decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            const Vector2 clamp = CalculateOffset(position - content->AnchoredPosition());
            position += clamp;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && _inertia && dt > 0 && hasPrev_) {
        const Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) / dt;
        // Blending evens out jerky pointer steps: at dt = 0.02 the velocity moves a fifth of the
        // way to the latest measurement.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    const Vector2 now = content->AnchoredPosition();
    // hasPrev_ keeps the first frame from comparing with a position that was never recorded.
    if (hasPrev_ && !Vector2::Equals(now, prevPosition_)) _onValueChanged.Invoke(NormalizedPosition());
    prevPosition_ = now;
    hasPrev_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::Zero();
}

Vector2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

void ScrollRect::NormalizedPosition(const Vector2& p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    // Small content is padded to the view's size, which would make the divisor below zero.
    if (contentBounds_.width <= viewBounds_.width) return viewBounds_.x > contentBounds_.x ? 1.0f : 0.0f;
    // A view at 0 and 100 wide over content at -50 and 300 wide gives 50 / 200 = 0.25. Elastic
    // overshoot can take the result outside 0..1.
    return (viewBounds_.x - contentBounds_.x) / (contentBounds_.width - viewBounds_.width);
}

void ScrollRect::HorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    if (contentBounds_.height <= viewBounds_.height) return viewBounds_.y > contentBounds_.y ? 1.0f : 0.0f;
    return (viewBounds_.y - contentBounds_.y) / (contentBounds_.height - viewBounds_.height);
}

void ScrollRect::VerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

// The inverse of the getters: 0.25 with 200 hidden units puts the content's low edge 50 below the
// view's. The value is not clamped, and the flags that turn an axis off are not consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) return;
    UpdateBounds();
    const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    const float contentMin = viewBounds_.Min()[axis] - value * hidden;
    const float move = contentMin - contentBounds_.Min()[axis];
    Vector2 pos = content->AnchoredPosition();
    if (std::fabs(move) > 0.001f) {
        pos[axis] += move;
        content->AnchoredPosition(pos);
        // Leftover inertia would carry the content away from the requested position.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

}  // namespace engine
