#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

/// Pose of a scene object and its place in the hierarchy. Always the first component of its object.
class Transform : public Component {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    void LocalPosition(const Vector3& v);
    Quaternion LocalRotation() const { return localRotation_; }
    void LocalRotation(const Quaternion& q);
    Vector3 LocalScale() const { return localScale_; }
    void LocalScale(const Vector3& v);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void LocalEulerAngles(const Vector3& euler) { LocalRotation(Quaternion::Euler(euler)); }

    Vector3 Position() const;
    void Position(const Vector3& v);
    Quaternion Rotation() const;
    void Rotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void EulerAngles(const Vector3& euler) { Rotation(Quaternion::Euler(euler)); }
    /// Product of the local scales up the hierarchy.
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    void Forward(const Vector3& v) { Rotation(Quaternion::LookRotation(v)); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    void Right(const Vector3& v) { Rotation(Quaternion::FromToRotation(Vector3::Right(), v)); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void Up(const Vector3& v) { Rotation(Quaternion::FromToRotation(Vector3::Up(), v)); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    /// Rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const { return LocalToWorldMatrix().MultiplyVector(v); }

    void Rotate(const Vector3& euler, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    Transform* Parent() const;
    /// keepWorldPose: the world position, rotation and (as far as it can) scale stay as they were.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Finds a descendant by a "/"-separated path of child names.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    /// Bumped on every change of this transform's local pose (world changes of ancestors not included).
    unsigned Version() const { return version_; }
    /// Bumped on every pose or parent change of any transform and on any change of activation or layer, so
    /// that caches of world poses can skip their walk when nothing moved.
    /// The stamp is the current engine's (0 without one).
    static uint64_t SceneChangeStamp();
    static void BumpSceneChangeStamp();

protected:
    virtual void OnPoseChanged() {}

private:
    friend class SceneObject;

    /// The world pose of this transform and every descendant must be worked out again. A stale transform's
    /// descendants are all stale too (a transform is refreshed only after its parent), so the walk stops there.
    void MarkWorldStale();
    void RefreshWorld() const;
    void LocalPoseChanged();

    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    unsigned version_ = 0;

    // World pose, worked out on demand from the parent's.
    mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 worldToLocal_;
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable Vector3 lossyScale_;
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
};

}  // namespace engine
