#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct PhysicsRegistration;
namespace detail {
struct ColliderSlot;
struct WorldShape;
}  // namespace detail

/// A collider's shape is scaled by its transform's lossy scale.
class Collider : public Component {
    ENGINE_TYPE_NAME("Engine.Collider")

public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void IsTrigger(bool value);
    /// A disabled collider takes no part in queries or contacts. Colliders are components, yet have this flag.
    bool Enabled() const { return enabled_; }
    void Enabled(bool value);

    /// World-space bounds at the transform's current pose.
    Bounds GetBounds() const;
    /// The rigid body on this object or on the nearest ancestor that has one; null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// The closest point on the collider to a world point (the point itself when inside; meshes: the bounds).
    Vector3 ClosestPoint(const Vector3& point) const;

    void OnAttached() override;

protected:
    Collider() = default;
    /// Tells the world that a setting changed, so the next query or step picks it up.
    void Touch();
    /// The shape placed in the world at the transform's current pose.
    virtual void BuildWorldShape(detail::WorldShape& out) const = 0;

private:
    friend class PhysicsWorld;
    friend struct PhysicsRegistration;
    friend struct ReferenceQueries;
    bool isTrigger_ = false;
    bool enabled_ = true;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider final : public Collider {
    ENGINE_TYPE_NAME("Engine.BoxCollider")

public:
    Vector3 Center() const { return center_; }
    void Center(const Vector3& value);
    Vector3 Size() const { return size_; }
    void Size(const Vector3& value);

protected:
    void BuildWorldShape(detail::WorldShape& out) const override;

private:
    friend struct PhysicsRegistration;
    Vector3 center_;
    Vector3 size_ = Vector3::One();
};

class SphereCollider final : public Collider {
    ENGINE_TYPE_NAME("Engine.SphereCollider")

public:
    Vector3 Center() const { return center_; }
    void Center(const Vector3& value);
    float Radius() const { return radius_; }
    void Radius(float value);

protected:
    void BuildWorldShape(detail::WorldShape& out) const override;

private:
    friend struct PhysicsRegistration;
    Vector3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
    ENGINE_TYPE_NAME("Engine.CapsuleCollider")

public:
    Vector3 Center() const { return center_; }
    void Center(const Vector3& value);
    float Radius() const { return radius_; }
    void Radius(float value);
    /// Whole height, caps included; a height below twice the radius gives a sphere.
    float Height() const { return height_; }
    void Height(float value);
    /// The axis the capsule lies along: 0 = x, 1 = y, 2 = z.
    int Direction() const { return direction_; }
    void Direction(int value);

protected:
    void BuildWorldShape(detail::WorldShape& out) const override;

private:
    friend struct PhysicsRegistration;
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

/// Triangles in the collider's local space; every three indices make a triangle.
struct PhysicsMeshData {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

/// A triangle mesh. It collides as static geometry: on a moving body it is seen by queries and triggers, but
/// meshes do not push each other.
class MeshCollider final : public Collider {
    ENGINE_TYPE_NAME("Engine.MeshCollider")

public:
    const PhysicsMeshData& Mesh() const { return mesh_; }
    /// False (with a logged error, the previous mesh kept) when an index is out of range or the count is not a
    /// multiple of three.
    bool SetMesh(PhysicsMeshData mesh);
    /// Bumped on every SetMesh.
    unsigned MeshVersion() const { return meshVersion_; }

protected:
    void BuildWorldShape(detail::WorldShape& out) const override;

private:
    PhysicsMeshData mesh_;
    unsigned meshVersion_ = 0;
};

}  // namespace engine
