/*
 * Converts between quaternions and angles, axes or directions, blends rotations, and supplies the
 * 3x3 matrix used to rotate vectors and to fill Matrix4x4::Rotate. LookRotation builds an
 * orthonormal basis and hands it to FromBasis, or falls back to FromToRotation when up gives no
 * usable right axis. RotateTowards measures with Angle and steps with SlerpUnclamped, which hands
 * small arcs to LerpUnclamped. The blends end in Normalize, because RotationMatrix expects unit
 * length.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Double-precision working form, so that chained products such as those in Euler are rounded to
// float once, at the end.
struct QuatD {
    double x, y, z, w;
};

// Same product and order as Quaternion's operator*: b acts first.
QuatD Mul(const QuatD& a, const QuatD& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr double kDeg2RadD = 3.14159265358979323846 / 180.0;

// [0, 360); float rounding of a value just below 360 must not leave 360 itself.
float WrapDegrees(double degrees) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below. An input of -1e-9 becomes
    // 359.999999999, which rounds to 360 as a float and is returned as 0.
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    auto f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

Vector3 AnyPerpendicular(const Vector3& unit) {
    Vector3 p = Vector3::Cross(unit, Vector3::Up());
    // The cross product vanishes when the input is nearly parallel to up; it cannot then be
    // parallel to right as well. The threshold assumes unit input, where 1e-6 means a sine of
    // 0.001.
    if (p.SqrMagnitude() < 1e-6f) p = Vector3::Cross(unit, Vector3::Right());
    return p.Normalized();
}

// Rotation matrix columns (right, up, forward) to a quaternion.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    double m00 = r.x, m10 = r.y, m20 = r.z;
    double m01 = u.x, m11 = u.y, m21 = u.z;
    double m02 = f.x, m12 = f.y, m22 = f.z;
    double trace = m00 + m11 + m22;
    QuatD q{};
    // Each branch finds one component from the diagonal and divides by s, four times that
    // component. Testing the trace and then the largest diagonal entry keeps s well away from
    // zero. A half turn about y has diagonal -1, 1, -1: the trace is -1, the m11 branch runs with
    // s = 4, and y = 1.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(
        Quaternion(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)));
}

}  // namespace

std::array<float, 9> Quaternion::RotationMatrix(const Quaternion& q) {
    float x2 = q.x * 2.0f;
    float y2 = q.y * 2.0f;
    float z2 = q.z * 2.0f;
    float xx = q.x * x2;
    float yy = q.y * y2;
    float zz = q.z * z2;
    float xy = q.x * y2;
    float xz = q.x * z2;
    float yz = q.y * z2;
    float wx = q.w * x2;
    float wy = q.w * y2;
    float wz = q.w * z2;
    // Holds for unit quaternions; nothing here divides by the length. For 90 degrees about +y, y
    // and w are both sqrt(0.5), so yy and wy are 1, the first row is 0 0 1, and +z turns into +x.
    return {1.0f - (yy + zz), xy - wz,          xz + wy,  //
            xy + wz,          1.0f - (xx + zz), yz - wx,  //
            xz - wy,          yz + wx,          1.0f - (xx + yy)};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const std::array<float, 9> m = Quaternion::RotationMatrix(q);
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
            m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    double hx = x * kDeg2RadD * 0.5;
    double hy = y * kDeg2RadD * 0.5;
    double hz = z * kDeg2RadD * 0.5;
    QuatD qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
    QuatD qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
    QuatD qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
    // The right factor acts first, giving Z, then X, then Y. EulerAngles takes the matrix apart in
    // this same order, so the two must change together.
    QuatD q = Mul(Mul(qy, qx), qz);
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    if (norm == 0.0) return Vector3::Zero();
    // Dividing by the squared length makes the angles right for a quaternion that is not unit
    // length, which RotationMatrix does not do.
    double s = 2.0 / norm;
    // The matrix is Ry * Rx * Rz; its (1,2) entry is -sin(x).
    double m00 = 1.0 - s * (qy * qy + qz * qz);
    double m02 = s * (qx * qz + qw * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1.0 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);
    double m20 = s * (qx * qz - qw * qy);
    double m22 = 1.0 - s * (qx * qx + qy * qy);
    double sinX = -m12;
    double ex, ey, ez;
    // The entries used for y and z all carry a factor cos(x), which fades towards the poles and
    // leaves atan2 with mostly rounding noise. The limit is reached at about 89.92 degrees.
    if (std::abs(sinX) < 0.999999) {
        ex = std::asin(sinX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z is folded into y.
        ex = std::copysign(3.14159265358979323846 / 2.0, sinX);
        // With z taken as 0, m00 is cos(y) and m20 is -sin(y), and neither depends on x.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex / kDeg2RadD), WrapDegrees(ey / kDeg2RadD), WrapDegrees(ez / kDeg2RadD)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    float sqr = axis.SqrMagnitude();
    if (sqr < 1e-12f) return Identity();
    Vector3 n = axis / std::sqrt(sqr);
    double half = angle * kDeg2RadD * 0.5;
    auto s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion::AngleAndAxis Quaternion::ToAngleAxis() const {
    Quaternion q = Normalized();
    // Rounding in Normalized can leave w slightly beyond 1, where acos gives NaN.
    double cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    auto angle = static_cast<float>(2.0 * std::acos(cw) / kDeg2RadD);
    double s = std::sqrt(1.0 - cw * cw);
    // s is the sine of half the angle. Near 0 or 360 degrees it vanishes and the axis is
    // undefined, so a fixed one is reported.
    if (s < 1e-6) return {angle, Vector3::Right()};
    return {angle, Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    float sqr = forward.SqrMagnitude();
    if (sqr < 1e-12f) return Identity();
    Vector3 f = forward / std::sqrt(sqr);
    // The operand order matters: up +y and forward +z must give right +x. Swapped, the basis would
    // be mirrored and would no longer describe a rotation.
    Vector3 r = Vector3::Cross(up, f);
    float rSqr = r.SqrMagnitude();
    // The squared cross product grows with the squared length of up, so the limit grows with it. A
    // zero up also ends here.
    if (rSqr < 1e-12f * Mathf::Max(up.SqrMagnitude(), 1.0f)) return FromToRotation(Vector3::Forward(), f);
    r = r / std::sqrt(rSqr);
    // f and r are perpendicular unit vectors, so u needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    float sqrFrom = from.SqrMagnitude();
    float sqrTo = to.SqrMagnitude();
    if (sqrFrom < 1e-12f || sqrTo < 1e-12f) return Identity();
    Vector3 a = from / std::sqrt(sqrFrom);
    Vector3 b = to / std::sqrt(sqrTo);
    float d = Vector3::Dot(a, b);
    // For opposite directions both the cross product and 1 + d vanish, leaving no axis. A half
    // turn (w = 0) about any perpendicular does the job.
    if (d < -0.999999f) {
        Vector3 axis = AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // (cross, 1 + dot) is a multiple of the half-angle quaternion, so normalising replaces any
    // trigonometry. From +z to +x it is (0, 1, 0, 1), which is 90 degrees about +y.
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float dot = Mathf::Min(std::abs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the factor 2. Turns below about 0.16
    // degrees report exactly 0, which RotateTowards tests for.
    return dot > kEqualDot ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation, so negating one end picks the shorter arc.
    if (cosTheta < 0.0f) {
        end = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Nearly the same rotation: sin(theta) is too small to divide by, and a blend is exact enough.
    if (cosTheta > 0.9999f) return LerpUnclamped(a, end, t);
    float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
    float sinTheta = std::sin(theta);
    float s0 = std::sin((1.0f - t) * theta) / sinTheta;
    float s1 = std::sin(t * theta) / sinTheta;
    return Normalize(
        Quaternion(a.x * s0 + end.x * s1, a.y * s0 + end.y * s1, a.z * s0 + end.z * s1, a.w * s0 + end.w * s1));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float ta = 1.0f - t;
    float tb = t * sign;
    return Normalize(Quaternion(a.x * ta + b.x * tb, a.y * ta + b.y * tb, a.z * ta + b.z * tb, a.w * ta + b.w * tb));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero and lands exactly on the target.
    if (angle == 0.0f) return to;
    // The cap prevents overshoot: 30 degrees of a 90 degree gap gives t = 1/3. A negative step
    // gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float mag = std::sqrt(Dot(q, q));
    // Callers get a plain identity here, with no sign that the input had no usable direction.
    if (mag < 1e-20f) return Identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace engine
