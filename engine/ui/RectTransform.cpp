/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and into the transform's
 * local x and y. Nothing caches the size: Rect() works it out from the fields, climbing through
 * the parent rectangles. Setters store a field, then rewrite the local position here and, where
 * size or pivot may change, in the rectangles below. Moves made from outside come in through
 * OnPoseChanged, which compares them with written_, the last x and y applied here.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {
namespace {

RectTransform* ParentRect(const Transform& t) { return dynamic_cast<RectTransform*>(t.Parent()); }

Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

}  // namespace

void RectTransform::Changed() { detail::UiSystem::MarkChanged(); }

void RectTransform::AnchorMin(const Vector2& v) {
    _anchorMin = v;
    ApplySelf();
    ApplyChildren();
}

void RectTransform::AnchorMax(const Vector2& v) {
    _anchorMax = v;
    ApplySelf();
    ApplyChildren();
}

void RectTransform::Pivot(const Vector2& v) {
    _pivot = v;
    ApplySelf();
    ApplyChildren();
}

// Size and pivot stay as they were, so the children's reference points do too and only this
// rectangle is rewritten.
void RectTransform::AnchoredPosition(const Vector2& v) {
    _anchoredPosition = v;
    ApplySelf();
}

void RectTransform::SizeDelta(const Vector2& v) {
    _sizeDelta = v;
    ApplySelf();
    ApplyChildren();
}

Vector2 RectTransform::OffsetMin() const { return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot); }

void RectTransform::OffsetMin(const Vector2& v) {
    // The upper-right corner must stay put. With size 100, pivot 0.5 and position 0, moving this
    // corner from -50 to -30 gives offset 20, size 80 and position 10, so the other edge is still
    // at 50.
    Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
    ApplySelf();
    ApplyChildren();
}

Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::OffsetMax(const Vector2& v) {
    Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    ApplySelf();
    ApplyChildren();
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* p = ParentRect(*this);
    return p ? p->Rect().Size() : Vector2::Zero();
}

engine::Rect RectTransform::Rect() const {
    Vector2 size = Vector2::Scale(ParentSize(), _anchorMax - _anchorMin) + _sizeDelta;
    Vector2 min = -Vector2::Scale(_pivot, size);
    return {min, size};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 delta = _sizeDelta;
    // Rect() solved for the size delta: parent 800, anchors 0.25 and 0.75 and a wanted size of 500
    // give 500 - 400 = 100.
    delta[i] = size - ParentSize()[i] * (_anchorMax[i] - _anchorMin[i]);
    SizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    engine::Rect r = Rect();
    return {Vector3(r.XMin(), r.YMin(), 0), Vector3(r.XMin(), r.YMax(), 0), Vector3(r.XMax(), r.YMax(), 0),
            Vector3(r.XMax(), r.YMin(), 0)};
}

std::array<Vector3, 4> RectTransform::WorldCorners() {
    // The matrix depends on local positions up the chain, so those are refreshed first.
    SyncUpwards();
    auto corners = LocalCorners();
    Matrix4x4 m = LocalToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = ParentRect(*this);
    if (!p) return Vector2::Zero();
    engine::Rect pr = p->Rect();
    return pr.Min() + Vector2::Scale(pr.Size(), Lerp(_anchorMin, _anchorMax, _pivot));
}

void RectTransform::ApplySelf() {
    Changed();
    if (!GetSceneObject()) return;
    Vector2 want = AnchorReference() + _anchoredPosition;
    Vector3 local = LocalPosition();
    // Recorded even when nothing needs writing, because OnPoseChanged takes a local position equal
    // to this as no move.
    written_ = want;
    if (local.x == want.x && local.y == want.y) return;
    // Keeps OnPoseChanged from taking this write for an outside move and recomputing the anchored
    // position.
    applying_ = true;
    LocalPosition({want.x, want.y, local.z});
    applying_ = false;
}

void RectTransform::ApplyChildren() {
    SceneObject* o = GetSceneObject();
    if (!o) return;
    for (int i = 0; i < o->ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&o->Child(i)->GetTransform())) {
            child->ApplySelf();
            child->ApplyChildren();
        }
    }
}

void RectTransform::SyncUpwards() {
    if (RectTransform* p = ParentRect(*this)) p->SyncUpwards();
    ApplySelf();
}

void RectTransform::SyncSubtree() {
    ApplySelf();
    ApplyChildren();
}

void RectTransform::OnPoseChanged() {
    if (applying_) return;
    Changed();
    Vector3 local = LocalPosition();
    // Rotation and scale changes leave the anchored position alone, even when the local position is stale.
    if (local.x == written_.x && local.y == written_.y) return;
    written_ = {local.x, local.y};
    _anchoredPosition = written_ - AnchorReference();
}

}  // namespace engine
