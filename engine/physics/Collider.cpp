/*
 * Turns collider settings and the transform's pose into world shapes, and keeps the physics world
 * informed of changes. Setters that take measurements check them first, log and drop bad ones,
 * then store the value and call Touch. GetBounds and ClosestPoint build a fresh WorldShape through
 * the virtual BuildWorldShape on each call, so they follow the transform without caching. Meshes
 * take a separate path in both, because their vertices stay in the collider and not in the shape.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Geometry.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

bool CheckVector(const Vector3& v, const char* what) {
    if (Finite(v)) return true;
    Log::Error(std::string("A collider's ") + what + " must be finite; the change is ignored");
    return false;
}

// NaN and infinity are refused along with negative values; zero is accepted.
bool CheckLength(float v, const char* what) {
    if (std::isfinite(v) && v >= 0) return true;
    Log::Error(std::string("A collider's ") + what + " must be finite and not negative: " + std::to_string(v));
    return false;
}

/// The world pose of a point given in the collider's local space, with the transform's rotation and scale.
void PlaceCenter(const Transform& t, const Vector3& center, detail::WorldShape& out, Vector3& scale) {
    out.rotation = t.Rotation();
    // The caller gets absolute scales for sizes, while the centre below uses the signed scale, so
    // a mirrored transform moves the centre to the other side.
    scale = Abs(t.LossyScale());
    out.center = t.Position() + out.rotation * Vector3::Scale(center, t.LossyScale());
    out.axes[0] = out.rotation * Vector3::Right();
    out.axes[1] = out.rotation * Vector3::Up();
    out.axes[2] = out.rotation * Vector3::Forward();
}

}  // namespace

// Unregisters from the world, which would otherwise be left with a reference to a destroyed
// collider.
Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

void Collider::OnAttached() { PhysicsWorld::Current().Add(*this); }

// Does nothing while world_ is null, so settings can be changed before registration.
void Collider::Touch() {
    if (world_) world_->MarkDirty();
}

void Collider::IsTrigger(bool value) {
    isTrigger_ = value;
    Touch();
}

void Collider::Enabled(bool value) {
    enabled_ = value;
    Touch();
}

Bounds Collider::GetBounds() const {
    detail::WorldShape shape;
    BuildWorldShape(shape);
    if (shape.kind != detail::WorldShape::Kind::Mesh) return detail::ShapeBounds(shape);
    // The cast relies on MeshCollider being the one class that sets Kind::Mesh; a new collider
    // type must not reuse that kind.
    const auto& mesh = static_cast<const MeshCollider&>(*this).Mesh();
    if (mesh.vertices.empty()) return Bounds(shape.center, Vector3::Zero());
    // Starts from the first vertex, not from an empty box at the origin, which would wrongly
    // stretch the bounds to include the origin. For meshes halfExtents carries the signed scale.
    Bounds b(shape.center + shape.rotation * Vector3::Scale(mesh.vertices[0], shape.halfExtents), Vector3::Zero());
    for (const Vector3& v : mesh.vertices)
        b.Encapsulate(shape.center + shape.rotation * Vector3::Scale(v, shape.halfExtents));
    return b;
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A registered collider uses the world's own record; otherwise the parents are searched.
    if (world_ && slot_) return world_->AttachedBody(*slot_);
    SceneObject* o = GetSceneObject();
    return o ? o->GetComponentInParent<Rigidbody>(true) : nullptr;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    detail::WorldShape shape;
    BuildWorldShape(shape);
    if (shape.kind == detail::WorldShape::Kind::Mesh) return GetBounds().ClosestPoint(point);
    return detail::ClosestPoint(shape, point);
}

void BoxCollider::Center(const Vector3& value) {
    if (!CheckVector(value, "centre")) return;
    center_ = value;
    Touch();
}

void BoxCollider::Size(const Vector3& value) {
    if (!CheckVector(value, "size")) return;
    size_ = value;
    Touch();
}

void BoxCollider::BuildWorldShape(detail::WorldShape& out) const {
    Vector3 scale;
    out.kind = detail::WorldShape::Kind::Box;
    PlaceCenter(*GetTransform(), center_, out, scale);
    // Size may be negative, so the product is made absolute: size (2, -1, 4) with scale (1, 2,
    // 0.5) gives half extents (1, 1, 1).
    out.halfExtents = Abs(Vector3::Scale(size_, scale)) * 0.5f;
}

void SphereCollider::Center(const Vector3& value) {
    if (!CheckVector(value, "centre")) return;
    center_ = value;
    Touch();
}

void SphereCollider::Radius(float value) {
    if (!CheckLength(value, "radius")) return;
    radius_ = value;
    Touch();
}

void SphereCollider::BuildWorldShape(detail::WorldShape& out) const {
    Vector3 scale;
    out.kind = detail::WorldShape::Kind::Sphere;
    PlaceCenter(*GetTransform(), center_, out, scale);
    // A sphere cannot become an ellipsoid, so the largest scale wins: radius 0.5 with scale (1, 2,
    // 1) gives 1.
    out.radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
}

void CapsuleCollider::Center(const Vector3& value) {
    if (!CheckVector(value, "centre")) return;
    center_ = value;
    Touch();
}

void CapsuleCollider::Radius(float value) {
    if (!CheckLength(value, "radius")) return;
    radius_ = value;
    Touch();
}

void CapsuleCollider::Height(float value) {
    if (!CheckLength(value, "height")) return;
    height_ = value;
    Touch();
}

void CapsuleCollider::Direction(int value) {
    if (value < 0 || value > 2) {
        Log::Error("A capsule's direction must be 0 (x), 1 (y) or 2 (z): " + std::to_string(value));
        return;
    }
    direction_ = value;
    Touch();
}

void CapsuleCollider::BuildWorldShape(detail::WorldShape& out) const {
    Vector3 scale;
    out.kind = detail::WorldShape::Kind::Capsule;
    PlaceCenter(*GetTransform(), center_, out, scale);
    int axis = std::clamp(direction_, 0, 2);
    // The two axes other than the capsule's own; the larger scale keeps the cross-section round.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    out.radius = std::abs(radius_) * across;
    // Never less than the radius, so the segment length cannot go negative. Radius 0.5, height 2,
    // direction 1 and scale (1, 3, 2) give radius 1 and half 3, placing a and b 2 units either
    // side of the centre.
    float half = std::max(std::abs(height_) * scale[axis] * 0.5f, out.radius);
    Vector3 along = out.axes[axis] * (half - out.radius);
    out.a = out.center - along;
    out.b = out.center + along;
}

// Every check runs before the member is assigned, so a rejected mesh changes nothing. An empty
// mesh passes.
bool MeshCollider::SetMesh(PhysicsMeshData mesh) {
    if (mesh.indices.size() % 3 != 0) {
        Log::Error("A collision mesh needs three indices per triangle; got " + std::to_string(mesh.indices.size()));
        return false;
    }
    for (int i : mesh.indices) {
        if (i < 0 || i >= static_cast<int>(mesh.vertices.size())) {
            Log::Error("A collision mesh index is out of range: " + std::to_string(i) + " of " +
                       std::to_string(mesh.vertices.size()) + " vertices");
            return false;
        }
    }
    for (const Vector3& v : mesh.vertices) {
        if (!Finite(v)) {
            Log::Error("A collision mesh vertex is not finite");
            return false;
        }
    }
    mesh_ = std::move(mesh);
    // Goes up even when the new mesh equals the old one, since no comparison is made.
    ++meshVersion_;
    Touch();
    return true;
}

void MeshCollider::BuildWorldShape(detail::WorldShape& out) const {
    const Transform& t = *GetTransform();
    out.kind = detail::WorldShape::Kind::Mesh;
    out.center = t.Position();
    out.rotation = t.Rotation();
    // Keeps the sign of the scale, unlike the other shapes, so mirrored meshes are placed
    // correctly; GetBounds multiplies each vertex by it.
    out.halfExtents = t.LossyScale();  // baked into the vertices
}

}  // namespace engine
