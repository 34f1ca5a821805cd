/*
 * Checks spline evaluation by distance, closed and degenerate shapes, up vectors, and the editing
 * rules. The parameter passed to the Evaluate methods is a fraction of the total length, so
 * expected points are found by multiplying it by that length. Curves without a simple formula are
 * compared with a fine polyline built from the spline's own segments. Editing tests read the
 * length after each change, so an outdated value would show, and count the notifications sent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/spline/Spline.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// A tolerance of 0 demands exactly equal components.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

/// A fine polyline through the curve: its length and the point at a distance along it are the reference.
struct Polyline {
    // The two vectors run in parallel: lengths[i] is the distance along the polyline from the
    // start to points[i], so it never decreases.
    std::vector<Vector3> points;
    std::vector<double> lengths;

    // The spline needs at least one segment, because At() reads the point at index 1. Later
    // segments start at i = 1 since their first point is the previous segment's last; three
    // segments give 3 * 20000 + 1 = 60001 points.
    explicit Polyline(const Spline& spline, int perSegment = 20000) {
        for (int s = 0; s < spline.SegmentCount(); ++s) {
            for (int i = (s == 0 ? 0 : 1); i <= perSegment; ++i) {
                // Doubles through the same cubic as the spline, so the reference has no float noise.
                points.push_back(spline.SegmentPosition(s, static_cast<float>(i) / perSegment));
            }
        }
        lengths.push_back(0);
        for (size_t i = 1; i < points.size(); ++i) {
            lengths.push_back(lengths.back() + Vector3::Distance(points[i - 1], points[i]));
        }
    }
    double Length() const { return lengths.back(); }
    // Finds the first point at or beyond the distance and interpolates from the one before it.
    // Distance 0 gives i = 1 and f = 0, hence the first point; a span of 0 also uses f = 0 and so
    // avoids dividing by zero.
    Vector3 At(double distance) const {
        size_t i = 1;
        while (i < lengths.size() - 1 && lengths[i] < distance) ++i;
        double span = lengths[i] - lengths[i - 1];
        float f = span > 0 ? static_cast<float>((distance - lengths[i - 1]) / span) : 0.f;
        return Vector3::Lerp(points[i - 1], points[i], f);
    }
};

// Four knots make three open segments, with tangents of different lengths and one rotated knot, so
// that distance and curve parameter differ clearly.
Spline Curved() {
    return Spline({
        BezierKnot({0, 0, 0}, {0, 0, -1}, {0, 0, 1}),
        BezierKnot({3, 0, 2}, {-1.5f, 0, 0}, {1.5f, 0, 0}),
        BezierKnot({5, 1, -1}, {0, 0.5f, 1}, {0, -0.5f, -1}, Quaternion::Euler(0, 45, 0)),
        BezierKnot({2, 0, -4}, {1, 0, 0}, {-1, 0, 0}),
    });
}

TEST(SplineTest, StraightTwoKnotSplineEvaluatesByDistance) {
    Spline s({BezierKnot({0, 0, 0}), BezierKnot({2.5f, 0, 0})});
    EXPECT_FLOAT_EQ(s.Length(), 2.5f);
    // 0.4 * 2.5 = 1. Using 0.4 directly as the curve parameter would give 3 * 0.16 - 2 * 0.064 =
    // 0.352 of the way, or x = 0.88, because zero tangents make the curve start and end slowly.
    ExpectNear(s.EvaluatePosition(0.4f), {1.f, 0, 0}, 1e-5f);
    ExpectNear(s.EvaluatePosition(0.f), {0, 0, 0}, 0.f);
    ExpectNear(s.EvaluatePosition(1.f), {2.5f, 0, 0}, 0.f);
    // Zero tangents: the curve's derivative vanishes at the knots and points along the line between them.
    ExpectNear(s.EvaluateTangent(0.f), {0, 0, 0}, 0.f);
    SplineSample mid = s.Evaluate(0.5f);
    EXPECT_GT(mid.tangent.x, 0.f);
    EXPECT_NEAR(mid.tangent.y, 0.f, 1e-6f);
    ExpectNear(mid.up, Vector3::Up(), 1e-6f);
}

TEST(SplineTest, CurvedSplineAgreesWithAFinePolyline) {
    Spline s = Curved();
    Polyline reference(s);
    EXPECT_NEAR(s.Length(), reference.Length(), 1e-4);
    for (float t : {0.f, 0.05f, 0.2f, 0.33f, 0.5f, 0.61f, 0.8f, 0.97f, 1.f}) {
        ExpectNear(s.EvaluatePosition(t), reference.At(t * reference.Length()), 1e-4f);
    }
}

// The open sides measure 4 + 3 = 7 and the closing side from (4, 0, 3) to the origin adds 5, which
// makes 12. A quarter of that is 3, so t = 0.25 lies at x = 3, and 1.25 and -0.75 wrap round to
// the same point.
TEST(SplineTest, ClosedSplineAddsTheClosingSegmentAndWraps) {
    Spline s({BezierKnot({0, 0, 0}), BezierKnot({4, 0, 0}), BezierKnot({4, 0, 3})});
    EXPECT_FLOAT_EQ(s.Length(), 7.f);
    s.Closed(true);
    EXPECT_EQ(s.SegmentCount(), 3);
    EXPECT_NEAR(s.Length(), 12.f, 1e-5f);
    ExpectNear(s.EvaluatePosition(1.f), {0, 0, 0}, 1e-5f);
    ExpectNear(s.EvaluatePosition(1.25f), s.EvaluatePosition(0.25f), 1e-6f);
    ExpectNear(s.EvaluatePosition(-0.75f), s.EvaluatePosition(0.25f), 1e-5f);
    ExpectNear(s.EvaluatePosition(0.25f), {3, 0, 0}, 1e-5f);
}

TEST(SplineTest, EdgeShapesEvaluateSafely) {
    Spline empty;
    EXPECT_EQ(empty.Length(), 0.f);
    ExpectNear(empty.EvaluatePosition(0.5f), {0, 0, 0}, 0.f);

    // A single knot has no length, but its position and rotation still count: a 90 degree roll
    // about z turns up into -x.
    Spline one({BezierKnot({1, 2, 3}, {}, {}, Quaternion::Euler(0, 0, 90))});
    EXPECT_EQ(one.Length(), 0.f);
    ExpectNear(one.EvaluatePosition(0.7f), {1, 2, 3}, 0.f);
    ExpectNear(one.EvaluateUp(0.7f), {-1, 0, 0}, 1e-6f);

    // A repeated knot gives a segment of length 0 that evaluation steps over.
    Spline repeated({BezierKnot({0, 0, 0}), BezierKnot({1, 0, 0}), BezierKnot({1, 0, 0}), BezierKnot({1, 0, 1})});
    EXPECT_FLOAT_EQ(repeated.Length(), 2.f);
    // The length is 2, so 0.5 falls at distance 1, right on the repeated knot, and 0.75 falls
    // halfway along the last segment.
    ExpectNear(repeated.EvaluatePosition(0.5f), {1, 0, 0}, 1e-5f);
    ExpectNear(repeated.EvaluatePosition(0.75f), {1, 0, 0.5f}, 1e-5f);
    // NaN gives the start. An open spline holds parameters beyond 1 at its end, where a closed one
    // wraps.
    ExpectNear(repeated.EvaluatePosition(NAN), {0, 0, 0}, 0.f);
    ExpectNear(repeated.EvaluatePosition(9.f), {1, 0, 1}, 0.f);
}

TEST(SplineTest, UpVectorFollowsKnotRotationSquareToTheTangent) {
    Spline s({BezierKnot({0, 0, 0}, {}, {}, Quaternion::Euler(0, 0, 0)),
              BezierKnot({0, 0, 4}, {}, {}, Quaternion::Euler(0, 0, -90))});
    ExpectNear(s.EvaluateUp(0.f), Vector3::Up(), 1e-6f);
    ExpectNear(s.EvaluateUp(1.f), Vector3::Right(), 1e-6f);
    // Halfway between the rolls of 0 and -90 degrees the vector leans 45 degrees, so x equals y.
    // It has no z part because the tangent runs along z.
    Vector3 up = s.EvaluateUp(0.5f);
    EXPECT_NEAR(up.Magnitude(), 1.f, 1e-5f);
    EXPECT_NEAR(up.z, 0.f, 1e-5f);
    EXPECT_NEAR(up.x, up.y, 1e-5f);
}

TEST(SplineTest, EditsRebuildLengthsAndNotifyOncePerChange) {
    int instanceCalls = 0;
    std::vector<std::pair<int, SplineModification>> global;
    Spline s;
    s.OnChanged().Add([&](Spline&, int, SplineModification) { ++instanceCalls; });
    // This event is shared by all splines, so the handler filters for s and is removed at the end,
    // before the captured locals go away.
    auto id = Spline::Changed.Add([&](Spline& changed, int index, SplineModification m) {
        if (&changed == &s) global.emplace_back(index, m);
    });

    s.Add(BezierKnot({0, 0, 0}));
    s.Add(BezierKnot({1, 0, 0}));
    EXPECT_FLOAT_EQ(s.Length(), 1.f);
    // The path now runs from the origin to (1, 0, 1), which is sqrt(2), and back to (1, 0, 0),
    // which is 1.
    s.Insert(1, BezierKnot({1, 0, 1}));
    EXPECT_FLOAT_EQ(s.Length(), 1.f + std::sqrt(2.f));
    s.SetKnot(2, BezierKnot({1, 0, 3}));
    // The last side is now 2 long, from z = 1 to z = 3; 3 - 1 is that 2.
    EXPECT_FLOAT_EQ(s.Length(), 3.f + std::sqrt(2.f) - 1.f);
    s.RemoveAt(0);
    EXPECT_FLOAT_EQ(s.Length(), 2.f);
    s.Closed(true);
    s.Closed(true);  // no change, no notification
    s.Clear();
    EXPECT_EQ(s.Length(), 0.f);

    using M = SplineModification;
    // Knot changes carry the index of the knot; closing and clearing concern the whole spline and
    // carry -1. The second Closed(true) leaves no entry, so there are seven.
    EXPECT_EQ(global, (std::vector<std::pair<int, M>>{{0, M::KnotInserted},
                                                      {1, M::KnotInserted},
                                                      {1, M::KnotInserted},
                                                      {2, M::KnotModified},
                                                      {0, M::KnotRemoved},
                                                      {-1, M::ClosedModified},
                                                      {-1, M::Cleared}}));
    EXPECT_EQ(instanceCalls, 7);
    Spline::Changed.Remove(id);
}

TEST(SplineTest, BadIndicesAreReportedAndChangeNothing) {
    engine::testing::TestEngine test;
    Spline s({BezierKnot({0, 0, 0}), BezierKnot({1, 0, 0})});
    int calls = 0;
    s.OnChanged().Add([&](Spline&, int, SplineModification) { ++calls; });
    // With two knots, 5, -1 and 2 are all out of range. The edits log one error each and notify
    // nobody, whereas reading a knot at a bad index throws, since there is no knot to return a
    // reference to or a copy of.
    s.Insert(5, BezierKnot());
    s.RemoveAt(-1);
    s.SetKnot(2, BezierKnot());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 3);
    EXPECT_THROW(s.Knot(2), std::out_of_range);
}

TEST(SplineTest, CopiesTakeTheKnotsButNotTheListeners) {
    Spline a({BezierKnot({0, 0, 0}), BezierKnot({1, 0, 0})});
    int calls = 0;
    a.OnChanged().Add([&](Spline&, int, SplineModification) { ++calls; });
    // The copy has its own knots and no listeners: adding to b neither calls the handler nor
    // changes the length of a.
    Spline b = a;
    b.Add(BezierKnot({1, 0, 1}));
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(b.Length(), 2.f);
    EXPECT_FLOAT_EQ(a.Length(), 1.f);
    // Moving, unlike copying, takes the listeners along, so the next Add calls the handler once.
    // The moved-from spline is not used again.
    Spline c = std::move(a);
    c.Add(BezierKnot({2, 0, 0}));
    EXPECT_EQ(calls, 1);
}

}  // namespace
