/*
 * Copies vectors and quaternions between the engine's types and Bullet's, component by component,
 * with no scaling, change of axes or normalization.
 */
#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

// Conversions between the engine's vectors and Bullet's.
inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 Ev(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Eq(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine::detail
