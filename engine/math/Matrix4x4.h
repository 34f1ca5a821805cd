#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// Column-major: element (row, col) is m[col * 4 + row], so a column is four consecutive floats, ready for
/// OpenGL. Points are column vectors: (A * B) applies B first.
///
/// Projection follows OpenGL: view space is right-handed with the camera looking down -z, and clip space
/// maps the visible depth to NDC z in [-1, 1] (near to far). World space is left-handed with the camera
/// looking along its +z; LookAtView flips z to get from one to the other.
struct Matrix4x4 {
    float m[16] = {};  // NOLINT(modernize-avoid-c-arrays): plain floats, handed to GL as they are

    /// All zero; use Identity() for the neutral transform.
    constexpr Matrix4x4() = default;
    /// From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Matrix4x4 Identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    static constexpr Matrix4x4 Zero() { return {}; }

    /// Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    /// OpenGL perspective projection; fov is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// OpenGL orthographic projection; zNear and zFar are distances in front of the camera.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// View matrix for a camera at eye whose +z faces target: the inverse of the camera's pose followed by a
    /// z flip, so what is in front of the camera lands at negative view z as Perspective and Ortho expect.
    static Matrix4x4 LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::Up());

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i) {
            if (a.m[i] != b.m[i]) return false;
        }
        return true;
    }

    /// Full projective transform, dividing by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine transform: ignores the bottom row, faster when the matrix has no projection.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// Ignores translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    /// The zero matrix when singular.
    Matrix4x4 Inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.Inverse(); }
    Matrix4x4 Transpose() const;
    static Matrix4x4 Transpose(const Matrix4x4& a) { return a.Transpose(); }
    float Determinant() const;

    /// Index out of [0, 3] throws std::out_of_range.
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
