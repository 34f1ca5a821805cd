/*
 * Checks a 4x4 matrix as storage, as a transform and as a camera projection. Points are column
 * vectors multiplied from the right, so in a product the rightmost matrix acts first; the camera
 * tests rely on this by writing projection times view. Those tests then push world points through
 * the combined matrix and the divide by w, and compare the outcome with the -1 to 1 cube.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "MathTestSupport.h"
#include "engine/math/Matrix4x4.h"

using namespace engine;

namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
    // Reports the first differing element by its storage index, which is 4 * column + row.
    for (int i = 0; i < 16; ++i) {
        if (std::abs(a.m[i] - b.m[i]) > tolerance) {
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

Vector3 ToNdc(const Matrix4x4& viewProjection, const Vector3& world) {
    // The 1 in w makes this a point, so translation applies. The divide expects a non-zero w, so
    // points in the camera's own plane must not be passed.
    Vector4 clip = viewProjection * Vector4(world, 1.0f);
    return clip.XYZ() / clip.w;
}

}  // namespace

TEST(Matrix4x4Test, Storage_IsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // The translation fills column 3, whose elements start at 3 * 4 = 12, while the call operator
    // takes row first and then column.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_TRUE(Vector4::Equals(t.GetColumn(3), {1, 2, 3, 1}));
    EXPECT_TRUE(Vector4::Equals(t.GetRow(0), {1, 0, 0, 1}));
    EXPECT_TRUE(Vector3::Equals(t.GetPosition(), {1, 2, 3}));
}

TEST(Matrix4x4Test, TRS_ScalesThenRotatesThenMoves) {
    Vector3 pos(1, 2, 3);
    Quaternion rot = Quaternion::Euler(30, 45, 60);
    Vector3 scale(2, 3, 0.5f);
    Matrix4x4 trs = Matrix4x4::TRS(pos, rot, scale);
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(-2, 5, 1.5f)}) {
        Vector3 expected = pos + rot * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected));
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected));
        // A vector is a direction, so the position is left out of the expected value.
        EXPECT_TRUE(Near(trs.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
    }
    EXPECT_TRUE(NearMatrix(trs, Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale)));
    // Volume scales by 2 * 3 * 0.5 = 3; rotation and translation do not change it.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-5f);
}

TEST(Matrix4x4Test, Inverse_UndoesTheTransform) {
    Matrix4x4 trs = Matrix4x4::TRS({-4, 0.5f, 9}, Quaternion::Euler(10, 200, -35), {1.5f, 0.25f, 4});
    Matrix4x4 inv = trs.Inverse();
    // Both orders are checked because matrix multiplication does not commute.
    EXPECT_TRUE(NearMatrix(trs * inv, Matrix4x4::Identity()));
    EXPECT_TRUE(NearMatrix(inv * trs, Matrix4x4::Identity()));
    Vector3 p(3, -1, 2);
    EXPECT_TRUE(Near(inv.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f));

    Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    // A projection has a bottom row other than (0, 0, 0, 1), so this needs a full 4x4 inverse and
    // not a shortcut for rigid or scaled transforms.
    EXPECT_TRUE(NearMatrix(projection * projection.Inverse(), Matrix4x4::Identity()));
}

TEST(Matrix4x4Test, Inverse_OfSingularMatrixIsZero) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    // Scaling y by 0 loses information that cannot be restored; the zero matrix signals that no
    // inverse exists.
    EXPECT_TRUE(flat.Inverse() == Matrix4x4::Zero());
}

TEST(Matrix4x4Test, TransposeAndColumns) {
    Matrix4x4 a;
    // Distinct values in all elements make any misplaced one show up.
    for (int i = 0; i < 16; ++i) a.m[i] = static_cast<float>(i);
    Matrix4x4 t = a.Transpose();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), a(c, r));
    }
    a.SetColumn(2, {7, 8, 9, 10});
    EXPECT_TRUE(Vector4::Equals(a.GetColumn(2), {7, 8, 9, 10}));
    a.SetRow(1, {1, 1, 1, 1});
    EXPECT_TRUE(Vector4::Equals(a.GetRow(1), {1, 1, 1, 1}));
    EXPECT_THROW(a.GetColumn(4), std::out_of_range);
    EXPECT_THROW(a.SetRow(-1, {}), std::out_of_range);
}

TEST(Matrix4x4Test, PerspectiveView_PointsInFrontLandInsideNdc) {
    const float zNear = 0.3f;
    const float zFar = 100.0f;
    // The camera sits at z = -10 facing +z, so a world z of -10 + d lies at depth d.
    Matrix4x4 view = Matrix4x4::LookAtView({0, 0, -10}, {0, 0, 0});
    Matrix4x4 vp = Matrix4x4::Perspective(60, 16.0f / 9.0f, zNear, zFar) * view;

    Vector3 centre = ToNdc(vp, {0, 0, 0});
    EXPECT_NEAR(centre.x, 0.0f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-6f);
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    // Depth runs from -1 on the near plane to 1 on the far plane.
    EXPECT_NEAR(ToNdc(vp, {0, 0, -10 + zNear}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ToNdc(vp, {0, 0, -10 + zFar}).z, 1.0f, 1e-4f);
    // World +x is to the camera's right, +y up.
    EXPECT_GT(ToNdc(vp, {1, 0, 0}).x, 0.0f);
    EXPECT_GT(ToNdc(vp, {0, 1, 0}).y, 0.0f);
    // The top edge of a 60 degree view at distance 10 is at tan(30) * 10.
    EXPECT_NEAR(ToNdc(vp, {0, 10.0f * 0.57735027f, 0}).y, 1.0f, 1e-4f);
    // Behind the camera: w turns negative.
    EXPECT_LT((vp * Vector4(0, 0, -20, 1)).w, 0.0f);
}

TEST(Matrix4x4Test, PerspectiveView_FollowsTheCameraPose) {
    // Camera to the right looking back along -x at the origin.
    Matrix4x4 view = Matrix4x4::LookAtView({10, 0, 0}, {0, 0, 0});
    Matrix4x4 vp = Matrix4x4::Perspective(90, 1, 1, 50) * view;
    Vector3 origin = ToNdc(vp, {0, 0, 0});
    EXPECT_NEAR(origin.x, 0.0f, 1e-6f);
    EXPECT_GT(origin.z, -1.0f);
    EXPECT_LT(origin.z, 1.0f);
    // Looking along -x with y up, +z is on the camera's right.
    EXPECT_GT(ToNdc(vp, {0, 0, 1}).x, 0.0f);
}

TEST(Matrix4x4Test, Ortho_MapsTheBoxToNdc) {
    // The camera is at the origin facing +z, so world z is the depth itself, between 1 and 11.
    Matrix4x4 vp = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11) * Matrix4x4::LookAtView({0, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(Near(ToNdc(vp, {4, 2, 1}), {1, 1, -1}));
    EXPECT_TRUE(Near(ToNdc(vp, {-4, -2, 11}), {-1, -1, 1}));
    // Depth is linear here: 6 is halfway between 1 and 11 and maps to 0, which a perspective
    // projection would not give.
    EXPECT_TRUE(Near(ToNdc(vp, {0, 0, 6}), {0, 0, 0}));
}
