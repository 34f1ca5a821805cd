/*
 * Checks the recording of drawn strokes and the geometry computed from them. A stroke begins with
 * a fixed point and a live end. While drawing, the live end follows the finger and points are
 * fixed behind it one step apart, until the stroke is ended and stays readable by its index. The
 * interpolation and splitting helpers are tested as static functions on a plain list of points and
 * again on a recorded stroke, and the nearest-point helpers on plain points.
 */
#include "foundation/Utilities/Draw/DrawPositionData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using engine::Vector3;
using Nobri::Utilities::Draw::DrawPositionData;

// The buffer returned by GetPositions can be longer than the stroke, so only the first
// GetPositionCount entries are copied.
std::vector<Vector3> Used(const DrawPositionData& data, int index) {
    const auto& all = data.GetPositions(index);
    return {all.begin(), all.begin() + data.GetPositionCount(index)};
}

void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    // A fatal check, because the loop below indexes expected by the size of actual.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(actual[i] == expected[i])
            << "point " << i << ": " << actual[i].x << ", " << actual[i].y << ", " << actual[i].z;
    }
}

TEST(DrawPositionData, DrawingFixesPointsOneStepApart) {
    DrawPositionData data;
    data.BeginDraw({0, 0, 0});
    EXPECT_EQ(data.DrawCount(), 1);
    // With a step of 0.1, a move of 0.35 fixes points at 0.1, 0.2 and 0.3 and leaves the live end
    // at 0.35. The result is true because points were fixed.
    EXPECT_TRUE(data.Drawing({0.35f, 0, 0}));
    ExpectPoints(Used(data, 0), {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {0.35f, 0, 0}});
    EXPECT_FALSE(data.Drawing({0.38f, 0, 0}));  // within a step of 0.3: only the live end moves
    ExpectPoints(Used(data, 0), {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {0.38f, 0, 0}});
    // A turn: the next fixed points run straight from the last fixed one towards the finger.
    EXPECT_TRUE(data.Drawing({0.3f, 0.25f, 0}));
    ExpectPoints(
        Used(data, 0),
        {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.2f, 0}, {0.3f, 0.25f, 0}});

    DrawPositionData simple;
    simple.BeginDraw({0, 0, 0});
    // The simple form fixes one point at the finger itself, however far it moved, and the live end
    // starts out on the same spot.
    EXPECT_TRUE(simple.DrawingSimple({0.35f, 0, 0}));
    ExpectPoints(Used(simple, 0), {{0, 0, 0}, {0.35f, 0, 0}, {0.35f, 0, 0}});
    // Only 0.05 from the last fixed point, which is less than a step, so just the live end moves.
    EXPECT_FALSE(simple.DrawingSimple({0.4f, 0, 0}));
    ExpectPoints(Used(simple, 0), {{0, 0, 0}, {0.35f, 0, 0}, {0.4f, 0, 0}});
}

TEST(DrawPositionData, FinishedStrokesAndTheLiveOne) {
    DrawPositionData data;
    data.Initialize(0.5f);
    data.BeginDraw({0, 0, 0});
    data.Drawing({1, 0, 0});
    data.EndDraw();
    EXPECT_EQ(data.DrawCount(), 1);
    // The finger stopped exactly on a step, so the fixed point and the live end coincide and the
    // last point appears twice. The repeat adds nothing to the length.
    ExpectPoints(Used(data, 0), {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    EXPECT_FLOAT_EQ(data.GetLength(0), 1.f);
    EXPECT_THROW(data.GetPositions(1), std::out_of_range);

    data.BeginDraw({5, 5, 5});
    EXPECT_EQ(data.DrawCount(), 2);
    // A stroke that has just begun already has two points, the fixed start and the live end.
    EXPECT_EQ(data.GetPositionCount(1), 2);
    EXPECT_THROW(data.GetPositions(2), std::out_of_range);
    EXPECT_THROW(data.GetLength(-1), std::out_of_range);
    data.EndDraw();
    EXPECT_EQ(data.DrawCount(), 2);
    // Drawing a second stroke must leave the finished one unchanged.
    ExpectPoints(Used(data, 0), {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1, 0, 0}});

    data.AllReset();
    EXPECT_EQ(data.DrawCount(), 0);
    EXPECT_THROW(data.GetPositions(0), std::out_of_range);
    // Numbering starts again at 0 after the reset, and a stroke ended without any movement still
    // holds its start twice.
    data.BeginDraw({2, 0, 0});
    data.EndDraw();
    ExpectPoints(Used(data, 0), {{2, 0, 0}, {2, 0, 0}});
}

TEST(DrawPositionData, MisuseIsReported) {
    DrawPositionData data;
    EXPECT_THROW(data.Drawing({1, 0, 0}), std::logic_error);
    EXPECT_THROW(data.DrawingSimple({1, 0, 0}), std::logic_error);
    EXPECT_THROW(data.EndDraw(), std::logic_error);
    for (float bad : {0.f, -1.f, std::nanf(""), INFINITY}) EXPECT_THROW(data.Initialize(bad), std::invalid_argument);
    data.BeginDraw({0, 0, 0});
    // The stroke has two points at this stage, so index 3 lies beyond its end.
    EXPECT_THROW(data.InsertDrawPosition(3, {1, 1, 1}), std::out_of_range);
    EXPECT_THROW(data.InsertDrawPosition(-1, {1, 1, 1}), std::out_of_range);
    // The old step is kept after a rejected one.
    data.Drawing({0.25f, 0, 0});
    // At the default step of 0.1 these are 0, 0.1, 0.2 and the live end at 0.25.
    EXPECT_EQ(data.GetPositionCount(0), 4);
}

TEST(DrawPositionData, LongStrokesGrowTheBuffer) {
    DrawPositionData data;
    data.BeginDraw({0, 0, 0});
    EXPECT_TRUE(data.Drawing({100, 0, 0}));
    const std::vector<Vector3> points = Used(data, 0);
    ASSERT_GE(points.size(), 1001u);  // a thousand steps, give or take the float sum of 0.1s
    ASSERT_LE(points.size(), 1002u);
    // At least one spare slot remains behind the used points.
    EXPECT_GE(data.GetPositions(0).size(), points.size() + 1);
    // The last gap is left out, since the live end may be closer than a full step.
    for (size_t i = 1; i + 1 < points.size(); ++i) ASSERT_NEAR(points[i].x - points[i - 1].x, 0.1f, 1e-4f) << i;
    EXPECT_TRUE(Vector3::Equals(points.back(), {100, 0, 0}));
    // Far out, a step is lost to rounding; the stroke still ends instead of fixing one point for ever.
    DrawPositionData far;
    // Neighbouring floats are 8 apart at this size, so adding 0.1 gives the same number back. The
    // target is 64 away, which can be represented.
    far.BeginDraw({1e8f, 0, 0});
    far.Drawing({1e8f + 64.f, 0, 0});
    EXPECT_TRUE(Used(far, 0).back() == Vector3(1e8f + 64.f, 0, 0));

    DrawPositionData inserted;
    for (int i = 0; i < 600; ++i) inserted.AddDrawPosition({static_cast<float>(i), 0, 0});
    // Inserting at the front shifts the rest by one, so 599 moves from index 599 to 600.
    inserted.InsertDrawPosition(0, {-1, 0, 0});
    EXPECT_EQ(inserted.GetPositionCount(0), 601);
    EXPECT_EQ(inserted.GetPositions(0)[0].x, -1.f);
    EXPECT_EQ(inserted.GetPositions(0)[600].x, 599.f);
}

TEST(DrawPositionData, LerpAndLerpSplit) {
    const std::vector<Vector3> stroke{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // 0.75 of length 2 is 1.5: the first segment uses up 1, and the remaining 0.5 leads halfway up
    // the second.
    EXPECT_TRUE(DrawPositionData::Lerp(stroke, 3, 2.f, 0.75f) == Vector3(1, 0.5f, 0));
    // A fraction below 0 gives the start of the stroke.
    EXPECT_TRUE(DrawPositionData::Lerp(stroke, 3, 2.f, -1.f) == Vector3(0, 0, 0));
    EXPECT_TRUE(DrawPositionData::Lerp(stroke, 3, 2.f, 1.f) == Vector3(1, 1, 0));
    EXPECT_TRUE(DrawPositionData::Lerp(stroke, 3, 5.f, 0.9f) == Vector3(1, 1, 0));  // past the end: the last
    EXPECT_TRUE(DrawPositionData::Lerp(stroke, 1, 0.f, 0.5f) == Vector3(0, 0, 0));
    EXPECT_TRUE(DrawPositionData::Lerp({{2, 2, 2}, {2, 2, 2}}, 2, 0.f, 0.5f) == Vector3(2, 2, 2));
    // The count decides how many points are used, so 0 throws even though the list holds three.
    EXPECT_THROW(DrawPositionData::Lerp(stroke, 0, 0.f, 0.5f), std::runtime_error);

    using Report = std::vector<std::pair<int, Vector3>>;
    auto split = [](int splitCount, const std::vector<Vector3>& points, float length) {
        Report r;
        DrawPositionData::LerpSplit(splitCount, points, static_cast<int>(points.size()), length,
                                    [&](int k, const Vector3& p) { r.emplace_back(k, p); });
        return r;
    };
    auto expect = [](const Report& actual, const Report& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].first, expected[i].first);
            EXPECT_TRUE(actual[i].second == expected[i].second) << "report " << i;
        }
    };
    // Four splits give five reports, 0 to 4, spaced 2 / 4 = 0.5 along the stroke.
    expect(split(4, stroke, 2.f),
           {{0, {0, 0, 0}}, {1, {0.5f, 0, 0}}, {2, {1, 0, 0}}, {3, {1, 0.5f, 0}}, {4, {1, 1, 0}}});
    expect(split(0, stroke, 2.f), {{0, {0, 0, 0}}});
    // A single point is reported once, whatever the split count. An empty list reports nothing
    // and, unlike Lerp, does not throw.
    expect(split(3, {{4, 4, 4}}, 0.f), {{0, {4, 4, 4}}});
    expect(split(2, {}, 0.f), {});
    expect(split(3, {{1, 1, 1}, {1, 1, 1}}, 0.f), {{0, {1, 1, 1}}, {1, {1, 1, 1}}, {2, {1, 1, 1}}, {3, {1, 1, 1}}});
    // A length beyond the stroke's leaves out the points past its end.
    expect(split(4, stroke, 4.f), {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 1, 0}}, {4, {1, 1, 0}}});

    DrawPositionData data;
    for (const auto& p : stroke) data.AddDrawPosition(p);
    // The member form takes the stroke's index and supplies the points and length itself, so the
    // result matches the static call above.
    EXPECT_TRUE(data.Lerp(0, 0.75f) == Vector3(1, 0.5f, 0));
    Report live;
    data.LerpSplit(0, 2, [&](int k, const Vector3& p) { live.emplace_back(k, p); });
    expect(live, {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 1, 0}}});
}

TEST(DrawPositionData, NearestPoints) {
    const std::vector<Vector3> stroke{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    struct Case {
        Vector3 p, expected;
    };
    // The cases cover a nearest point inside the first and the second segment, points beyond the
    // start and the end, and a point off the stroke's plane.
    const std::vector<Case> cases = {
        {{0.5f, 0.3f, 0}, {0.5f, 0, 0}}, {{1.4f, 0.6f, 0}, {1, 0.6f, 0}}, {{-1, -1, 0}, {0, 0, 0}},
        {{3, 5, 0}, {1, 1, 0}},          {{0.5f, 0, 2}, {0.5f, 0, 0}},
    };
    for (const auto& c : cases) {
        Vector3 q = DrawPositionData::NearestPointOnLinesSegment(stroke, 3, c.p);
        EXPECT_TRUE(q == c.expected) << c.p.x << ", " << c.p.y << " gave " << q.x << ", " << q.y << ", " << q.z;
    }
    // With a count of 1 there is no segment, so the first point is the answer for any position.
    EXPECT_TRUE(DrawPositionData::NearestPointOnLinesSegment(stroke, 1, {9, 9, 9}) == Vector3(0, 0, 0));
    EXPECT_THROW(DrawPositionData::NearestPointOnLinesSegment(stroke, 0, {0, 0, 0}), std::runtime_error);

    // Each answer stays on its own segment, short segments included.
    EXPECT_TRUE(DrawPositionData::NearestPointOnLineSegment({0, 0, 0}, {0.1f, 0, 0}, {5, 0, 0}) == Vector3(0.1f, 0, 0));
    EXPECT_TRUE(DrawPositionData::NearestPointOnLineSegment({0, 0, 0}, {4, 0, 0}, {-2, 1, 0}) == Vector3(0, 0, 0));
    // A segment whose ends coincide has no direction to project on, and the answer is that one
    // point.
    EXPECT_TRUE(DrawPositionData::NearestPointOnLineSegment({2, 0, 0}, {2, 0, 0}, {5, 5, 0}) == Vector3(2, 0, 0));
}

}  // namespace
