/*
 * Keeps a local pose and works out the world pose from it on demand. Each local change goes
 * through LocalPoseChanged, which marks this transform and its descendants stale; the world
 * getters then call RefreshWorld, which brings the ancestors up to date first. World setters
 * convert their value into the parent's space and store it as a local one. Parent and child links
 * live in SceneObject, so the hierarchy calls here pass through it.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

uint64_t Transform::SceneChangeStamp() {
    const Engine* engine = Engine::CurrentIfAny();
    return engine ? engine->SceneChangeStamp() : 0;
}

void Transform::BumpSceneChangeStamp() {
    if (Engine* engine = Engine::CurrentIfAny()) engine->BumpSceneChangeStamp();
}

void Transform::LocalPoseChanged() {
    ++version_;
    BumpSceneChangeStamp();
    MarkWorldStale();
    OnPoseChanged();
}

void Transform::LocalPosition(const Vector3& v) {
    localPosition_ = v;
    LocalPoseChanged();
}

void Transform::LocalRotation(const Quaternion& q) {
    // Normalised on every write, so repeated Rotate calls do not let rounding errors build up in
    // the length.
    localRotation_ = q.Normalized();
    LocalPoseChanged();
}

void Transform::LocalScale(const Vector3& v) {
    localScale_ = v;
    LocalPoseChanged();
}

void Transform::MarkWorldStale() {
    // Stopping here relies on a rule: below a stale transform everything is stale already. It
    // holds because RefreshWorld refreshes the parents before it clears a child's flag; clearing a
    // flag any other way would leave descendants with old poses.
    if (worldStale_) return;
    worldStale_ = true;
    const SceneObject* o = GetSceneObject();
    if (!o) return;
    for (int i = 0; i < o->ChildCount(); ++i) o->Child(i)->GetTransform().MarkWorldStale();
}

void Transform::RefreshWorld() const {
    if (!worldStale_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (const Transform* p = Parent()) {
        p->RefreshWorld();
        localToWorld_ = p->localToWorld_ * local;
        position_ = p->localToWorld_.MultiplyPoint3x4(localPosition_);
        rotation_ = p->rotation_ * localRotation_;
        // Scales multiply axis by axis, so parent (2, 1, 1) and child (3, 1, 1) give (6, 1, 1).
        // Skew from a rotated child under an uneven scale shows only in the matrix.
        lossyScale_ = Vector3::Scale(p->lossyScale_, localScale_);
    } else {
        localToWorld_ = local;
        position_ = localPosition_;
        rotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldStale_ = false;
    // The inverse is left for WorldToLocalMatrix to compute when asked, so a plain position read
    // does not pay for it.
    inverseStale_ = true;
}

Transform* Transform::Parent() const {
    SceneObject* o = GetSceneObject();
    return (o && o->Parent()) ? &o->Parent()->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    RefreshWorld();
    return localToWorld_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    RefreshWorld();
    if (inverseStale_) {
        worldToLocal_ = localToWorld_.Inverse();
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::Position() const {
    RefreshWorld();
    return position_;
}

void Transform::Position(const Vector3& v) {
    Transform* p = Parent();
    LocalPosition(p ? p->InverseTransformPoint(v) : v);
}

Quaternion Transform::Rotation() const {
    RefreshWorld();
    return rotation_;
}

void Transform::Rotation(const Quaternion& q) {
    Transform* p = Parent();
    LocalRotation(p ? p->Rotation().Inverse() * q : q);
}

Vector3 Transform::LossyScale() const {
    RefreshWorld();
    return lossyScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    Rotation(rotation);
    Position(position);
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self) {
        LocalRotation(localRotation_ * q);
    } else {
        Quaternion world = Rotation();
        // The product reduces to q * world, a turn about the world axes, as in the axis overload.
        Rotation(world * (world.Inverse() * q * world));
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self) {
        LocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        Rotation(Quaternion::AngleAxis(angle, axis) * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - Position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it was.
    if (forward.SqrMagnitude() < 1e-12f) return;
    Rotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    SceneObject* self = GetSceneObject();
    if (!self) return;
    // The world pose must be read before the move, since afterwards the getters work from the new
    // parent.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    self->SetParentRaw(parent ? parent->GetSceneObject() : nullptr);
    if (keepWorldPose) {
        Transform* p = Parent();
        if (p) {
            Vector3 ps = p->LossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. A parent axis of 0 gives 0
            // instead of dividing by zero.
            auto div = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
            localScale_ = Vector3(div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z));
        } else {
            localScale_ = scale;
        }
        // The scale above was written straight to the field; this call and the next report the
        // change and mark the world pose stale.
        Rotation(rot);
        Position(pos);
    } else {
        LocalPoseChanged();
    }
}

int Transform::ChildCount() const { return GetSceneObject() ? GetSceneObject()->ChildCount() : 0; }

Transform* Transform::GetChild(int index) const { return &GetSceneObject()->Child(index)->GetTransform(); }

int Transform::SiblingIndex() const { return GetSceneObject()->SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { GetSceneObject()->SiblingIndex(index); }

// Takes one name per step: "A/B" finds child A, then B below it. The first match in sibling order
// wins, inactive objects included, with no return to a later sibling of the same name. An empty
// path gives this transform, and "A/" gives A.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < current->ChildCount(); ++i) {
            Transform* c = current->GetChild(i);
            if (c->GetSceneObject()->Name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Each SetParent takes the last child out of the list, so the loop ends. The children keep their
// world poses and join the scene's roots in reverse: A, B become B, A.
void Transform::DetachChildren() {
    while (ChildCount() > 0) GetChild(ChildCount() - 1)->SetParent(nullptr, true);
}

}  // namespace engine
