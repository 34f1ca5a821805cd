#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One knot of a Bezier spline. The tangents are offsets from the position in the knot's own frame (turned by
/// its rotation): the curve leaves towards position + rotation * tangentOut and arrives from
/// position + rotation * tangentIn. Zero tangents give straight segments.
struct BezierKnot {
    Vector3 position;
    Vector3 tangentIn;
    Vector3 tangentOut;
    Quaternion rotation = Quaternion::Identity();

    BezierKnot() = default;
    explicit BezierKnot(const Vector3& p) : position(p) {}
    BezierKnot(const Vector3& p, const Vector3& in, const Vector3& out, const Quaternion& r = Quaternion::Identity())
        : position(p), tangentIn(in), tangentOut(out), rotation(r) {}

    friend bool operator==(const BezierKnot& a, const BezierKnot& b) {
        return Vector3::Equals(a.position, b.position) && Vector3::Equals(a.tangentIn, b.tangentIn) &&
               Vector3::Equals(a.tangentOut, b.tangentOut) && Quaternion::Equals(a.rotation, b.rotation);
    }
};

}  // namespace engine
