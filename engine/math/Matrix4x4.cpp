/*
 * Builds, combines, inverts and applies 4x4 transforms held in one column-major float array. The
 * builders start from a zero or identity matrix and fill it through operator()(row, col); TRS
 * builds on Rotate, which takes its 3x3 part from Quaternion::RotationMatrix, and LookAtView
 * chains TRS, Inverse and Scale. Products and the Multiply functions take vectors as columns on
 * the right, so the rightmost factor acts first. Functions here return new values and keep no
 * state between calls, apart from SetColumn and SetRow, which write into the matrix itself.
 */
#include "engine/math/Matrix4x4.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Needed because operator() does no range check: row 4 of column 0 would quietly read m[4], the
// first entry of column 1.
void CheckIndex(int index) {
    if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4 row or column index out of range");
}

}  // namespace

// Gets the product without multiplying matrices. A scale on the right of a rotation multiplies its
// columns, so column 0 takes scale.x, column 1 scale.y and column 2 scale.z, and the translation
// is simply the last column.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    // Stops at row 2 so that the bottom row stays 0 0 0 1, as Rotate left it; MultiplyPoint3x4
    // relies on that row.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = Identity();
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const std::array<float, 9> m = Quaternion::RotationMatrix(q);
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        // The source is row by row and the matrix column by column, so entries go over by row and
        // column. A flat copy would transpose the 3x3 part and turn the opposite way.
        for (int column = 0; column < 3; ++column) r(row, column) = m[row * 3 + column];
    }
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    // The matrix starts all zero, so without this w would come out 0 and a later translation would
    // have no effect on points.
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // Cotangent of half the field of view: dividing by 360 rather than 180 halves the angle while
    // turning it into radians. A fov of 90 gives tan(45 degrees) = 1, so f = 1.
    double f = 1.0 / std::tan(fov * 3.14159265358979323846 / 360.0);
    // Negative when zFar is beyond zNear, which maps depth to rising NDC z. With zNear 1 and zFar
    // 3, depth is -2 and the z row holds -2 and -3: view z -1 gives -1 / 1 = -1, and view z -3
    // gives 3 / 3 = 1.
    double depth = static_cast<double>(zNear) - zFar;
    Matrix4x4 r;
    r(0, 0) = static_cast<float>(f / aspect);
    r(1, 1) = static_cast<float>(f);
    r(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    r(2, 3) = static_cast<float>(2.0 * zFar * zNear / depth);
    // Copies -z into w, so the later divide by w shrinks things with distance. r(3, 3) has to stay
    // 0 for this, which is why the matrix starts from zero and not from Identity().
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = Identity();
    // Each axis is a scale plus an offset that takes its two bounds to -1 and 1: left 0 and right
    // 4 give 0.5 and -1, so x = 4 lands on 1. The two bounds of an axis must differ, since their
    // difference is the divisor.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // When target and eye coincide, LookRotation returns the identity, so the view then just moves
    // by -eye and flips z.
    Matrix4x4 pose = TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::One());
    // The inverse pose brings world points into camera space with forward at +z. The flip stands
    // on the left so that it acts last: a point 5 units ahead ends at z = -5.
    return Scale({1.0f, 1.0f, -1.0f}) * pose.Inverse();
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return r;
}

// v.w weighs the translation column: 1 moves the vector as a point, 0 leaves it unmoved as a
// direction. The result is not divided by w.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row) {
        r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    Vector3 r{a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
              a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
              a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    // Under a Perspective matrix this is -p.z, so points must be off the camera plane, where w is
    // 0. For an affine matrix it is 1 and the divide changes nothing.
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    return r / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Scale still applies, so a unit vector may come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion in double: float cancellation would otherwise show in near-singular poses.
    std::array<double, 16> a{};
    for (size_t i = 0; i < 16; ++i) a[i] = m[i];
    std::array<double, 16> inv{};
    // Entries are signed 3x3 minors of the transposed matrix, still to be divided by the
    // determinant. The same formulas hold for row or column storage, because the inverse of a
    // transpose is the transpose of the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // inv[0], inv[4], inv[8] and inv[12] are the cofactors of a[0] to a[3], so the determinant
    // comes from minors already at hand.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Compares with exact zero on purpose: a uniform scale of 0.001 has a determinant near 1e-9
    // yet inverts well, and a tolerance would reject it. Infinite or NaN input ends here too.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 r;
    for (size_t i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    }
    return r;
}

float Matrix4x4::Determinant() const {
    const Matrix4x4& a = *this;
    // Takes the three rows and three columns that are kept, and widens them to double before
    // multiplying. Below, row 0 is expanded with alternating signs: minor(1, 2, 3, 0, 2, 3) leaves
    // out column 1 and is subtracted.
    auto minor = [&a](int r0, int r1, int r2, int c0, int c1, int c2) {
        double m00 = a(r0, c0), m01 = a(r0, c1), m02 = a(r0, c2);
        double m10 = a(r1, c0), m11 = a(r1, c1), m12 = a(r1, c2);
        double m20 = a(r2, c0), m21 = a(r2, c1), m22 = a(r2, c2);
        return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) + m02 * (m10 * m21 - m11 * m20);
    };
    double det = a(0, 0) * minor(1, 2, 3, 1, 2, 3) - a(0, 1) * minor(1, 2, 3, 0, 2, 3) +
                 a(0, 2) * minor(1, 2, 3, 0, 1, 3) - a(0, 3) * minor(1, 2, 3, 0, 1, 2);
    // Narrowing can turn a tiny determinant into 0: a uniform scale of 1e-16 gives about 1e-48,
    // below float range, although Inverse still succeeds in double. A zero here is therefore no
    // proof that Inverse returns Zero().
    return static_cast<float>(det);
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index);
    const Matrix4x4& a = *this;
    return {a(0, index), a(1, index), a(2, index), a(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index);
    const Matrix4x4& a = *this;
    return {a(index, 0), a(index, 1), a(index, 2), a(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    // Checked before the first write, so a bad index throws with the matrix unchanged.
    CheckIndex(index);
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckIndex(index);
    for (int col = 0; col < 4; ++col) (*this)(index, col) = row[col];
}

}  // namespace engine
