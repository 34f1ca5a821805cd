/*
 * Checks an axis-aligned box and the ray cast against it. A constant box of side 2 around the
 * origin is shared by the tests, so expected numbers can be read off its faces at -1 and 1, and a
 * test that grows a box works on a copy. Ray cases sit in a table where an empty distance stands
 * for a miss.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "MathTestSupport.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

using namespace engine;

namespace {

const Bounds kUnitBox({0, 0, 0}, {2, 2, 2});  // from -1 to 1 on each axis

}  // namespace

TEST(BoundsTest, SizeMinMax) {
    // The second argument is the full size, so extents are half of it: centre (1, 2, 3) minus (1,
    // 2, 3) puts the minimum at the origin.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_TRUE(Vector3::Equals(b.extents, {1, 2, 3}));
    EXPECT_TRUE(Vector3::Equals(b.Min(), {0, 0, 0}));
    EXPECT_TRUE(Vector3::Equals(b.Max(), {2, 4, 6}));
    b.SetMinMax({-1, -1, -1}, {3, 1, 1});
    EXPECT_TRUE(Vector3::Equals(b.center, {1, 0, 0}));
    EXPECT_TRUE(Vector3::Equals(b.Size(), {4, 2, 2}));
}

TEST(BoundsTest, Contains_IncludesFaces) {
    EXPECT_TRUE(kUnitBox.Contains({1, 1, 1}));
    EXPECT_TRUE(kUnitBox.Contains({-1, 0, 0}));
    EXPECT_TRUE(kUnitBox.Contains({0, 0, 0}));
    EXPECT_FALSE(kUnitBox.Contains({1.0001f, 0, 0}));
    EXPECT_FALSE(kUnitBox.Contains({0, 0, -1.0001f}));
}

TEST(BoundsTest, Intersects_IncludesTouching) {
    // Spans 1 to 3 on x, so the two boxes share only the plane x = 1.
    EXPECT_TRUE(kUnitBox.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(kUnitBox.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(kUnitBox.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(kUnitBox.Intersects(Bounds({0, 0, 5}, {2, 2, 2})));
}

TEST(BoundsTest, EncapsulateAndExpand) {
    Bounds b = kUnitBox;
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(Vector3::Equals(b.Min(), {-1, -1, -1}));
    EXPECT_TRUE(Vector3::Equals(b.Max(), {3, 1, 1}));
    // This box reaches from -5.5 to -4.5 on y, so only the lower y bound moves.
    b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    EXPECT_TRUE(Vector3::Equals(b.Min(), {-1, -5.5f, -1}));
    b.Encapsulate(Vector3(0, 0, 0));  // already inside: unchanged
    EXPECT_TRUE(Vector3::Equals(b.Max(), {3, 1, 1}));
    Bounds e = kUnitBox;
    // The amount is added to the total size, 2 + 2 = 4, which moves each face out by 1.
    e.Expand(2);
    EXPECT_TRUE(Vector3::Equals(e.Size(), {4, 4, 4}));
    e.Expand({0, 2, 0});
    EXPECT_TRUE(Vector3::Equals(e.Size(), {4, 6, 4}));
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
    EXPECT_TRUE(Vector3::Equals(kUnitBox.ClosestPoint({0.5f, 0, 0}), {0.5f, 0, 0}));
    EXPECT_TRUE(Vector3::Equals(kUnitBox.ClosestPoint({3, 0.5f, -4}), {1, 0.5f, -1}));
    EXPECT_EQ(kUnitBox.SqrDistance({0.5f, 0, 0}), 0.0f);
    EXPECT_EQ(kUnitBox.SqrDistance({3, 0, 0}), 4.0f);
    // The nearest point is the corner (1, 1, 1), giving 1 + 1 + 1 without a square root.
    EXPECT_EQ(kUnitBox.SqrDistance({2, 2, 2}), 3.0f);
}

TEST(BoundsTest, IntersectRay_HitsAndMisses) {
    struct Case {
        Vector3 origin, direction;
        std::optional<float> distance;
    };
    // The diagonal case travels from (-3, -3) to (-1, -1), the square root of 8. In the steeper
    // one y has left the box after 4/3 steps, before x enters at 2.
    const std::vector<Case> cases = {
        {{-5, 0, 0}, {1, 0, 0}, 4.0f},         // straight on
        {{-5, 0, 0}, {10, 0, 0}, 4.0f},        // direction length does not matter
        {{-5, 1, 0}, {1, 0, 0}, 4.0f},         // grazing a face counts
        {{-5, 1.01f, 0}, {1, 0, 0}, {}},       // parallel just outside
        {{-5, 0, 0}, {-1, 0, 0}, {}},          // pointing away
        {{0, 0, 0}, {0, 1, 0}, 0.0f},          // from inside
        {{-3, -3, 0}, {1, 1, 0}, 2.8284271f},  // diagonal onto the corner edge
        {{-3, -3, 0}, {1, 3, 0}, {}},          // steeper: passes beside the corner
        {{5, 5, 5}, {0, 0, 0}, {}},            // no direction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.origin) + " along " + ::testing::PrintToString(c.direction));
        auto hit = kUnitBox.IntersectRay(Ray(c.origin, c.direction));
        // A mismatch has to end the test here, because the expected distance is dereferenced below
        // whenever there is a hit.
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *c.distance, 1e-5f);
        }
    }
}

TEST(BoundsTest, Ray_NormalisesItsDirection) {
    Ray ray({1, 1, 1}, {0, 0, 5});
    EXPECT_TRUE(Vector3::Equals(ray.direction, Vector3::Forward()));
    EXPECT_TRUE(Vector3::Equals(ray.GetPoint(2), {1, 1, 3}));
    // A zero direction has no length to divide by and stays zero.
    EXPECT_TRUE(Vector3::Equals(Ray({}, {}).direction, Vector3::Zero()));
}
