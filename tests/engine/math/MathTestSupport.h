/*
 * Gives the math tests readable failure output and two tolerant comparisons. GoogleTest picks up
 * the printing overloads when an assertion or trace shows a value, while the comparisons return an
 * assertion result that carries its own message to EXPECT_TRUE.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// GoogleTest finds these by argument-dependent lookup, so they must stay in the same namespace as
// the types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    // Each axis is compared by itself, not by distance: with a tolerance of 1, an offset of (1, 1,
    // 1) passes although its length is 1.73. A NaN component fails.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

/// Same rotation, allowing for q and -q.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-5f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so the
    // default tolerance admits about half a degree. Both arguments need unit length for this to
    // hold.
    float dot = std::abs(Quaternion::Dot(actual, expected));
    if (1.0f - dot <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                         << ") differs from (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ", " << expected.w << "), |dot| = " << dot;
}

}  // namespace engine
