/*
 * Feeds positions to a trail that is limited both by sample age and by path length, then compares
 * its samples and the points it hands to the LineRenderer. Samples are stored oldest first, while
 * the line is drawn newest first, starting at the object. A frame must run before the line is
 * read, since that is when the object's current position is sampled and the line rebuilt. Tests of
 * the length limit set a large time so that age removes nothing.
 */
#include "components/Utilities/LimitTrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// Members are initialised in the order they are declared, and the two components need the object,
// so it must stay first. An engine must exist before a Trail is made.
struct Trail {
    SceneObject* object = SceneObject::Create("Trail");
    LineRenderer* line = object->AddComponent<LineRenderer>();
    LimitTrailRenderer* trail = object->AddComponent<LimitTrailRenderer>();
    Trail() { trail->lineRendererArray.emplace_back(line); }
};

TEST(LimitTrailRendererTest, StandingStillKeepsAboutItsTimeOfSamplesAndNeverFewerThanTwo) {
    engine::testing::TestEngine test(0.1f);
    Trail t;
    t.object->GetTransform().Position({1, 2, 3});
    for (int frame = 0; frame < 40; ++frame) {
        test.RunFrame();
        const auto& samples = t.trail->Samples();
        // The first frame can give only one sample, and from the second frame on there must be at
        // least two.
        ASSERT_GE(samples.size(), std::min<size_t>(frame + 1, 2));
        if (samples.size() > 2) {
            // The second-oldest sample must be within the time, so at most the oldest one lies
            // beyond it. The small margin absorbs rounding in the summed frame times.
            EXPECT_LE(samples[1].first, t.trail->time + 1e-4f);
        }
    }
    const auto& samples = t.trail->Samples();
    EXPECT_GE(samples.size(), 11u);
    EXPECT_LE(samples.size(), 13u);
    EXPECT_GT(samples.front().first, t.trail->time) << "one sample older than the time may stay";
    for (const auto& s : samples) EXPECT_EQ(s.second, Vector3(1, 2, 3));
    ASSERT_EQ(t.line->PositionCount(), static_cast<int>(samples.size()));
    for (const auto& p : t.line->GetPositions()) EXPECT_EQ(p, Vector3(1, 2, 3));

    // With no time allowed at all, the trail still keeps its minimum of two samples.
    t.trail->time = 0.0f;
    test.RunFrames(3);
    EXPECT_EQ(t.trail->Samples().size(), 2u);
}

TEST(LimitTrailRendererTest, ReenablingStartsEmpty_AddPositionShiftsTheTrail) {
    engine::testing::TestEngine test(0.1f);
    Trail t;
    test.RunFrames(5);
    // The samples taken so far lie at the origin, so an offset of 2 along z puts each of them at
    // (0, 0, 2). No sample is appended.
    t.trail->AddPosition({0, 0, 2});
    for (size_t i = 0; i < t.trail->Samples().size(); ++i) EXPECT_EQ(t.trail->Samples()[i].second, Vector3(0, 0, 2));
    t.object->SetActive(false);
    t.object->SetActive(true);
    EXPECT_TRUE(t.trail->Samples().empty());
    test.RunFrame();
    EXPECT_EQ(t.trail->Samples().size(), 1u);
    EXPECT_EQ(t.line->PositionCount(), 1);
}

// Sums the lengths of the segments between neighbouring points. Starting at 1 makes the result 0
// for an empty list or a single point.
float PathLength(const std::vector<Vector3>& points) {
    float sum = 0;
    for (size_t i = 1; i < points.size(); ++i) sum += (points[i] - points[i - 1]).Magnitude();
    return sum;
}

// With a spacing of 3 the points are 0, -3, -6 and -9, and the last is cut at -10 inside the
// segment that runs to -12. With a spacing of 20 the cut falls within the very first segment. An
// extent of 6 is under the limit of 10 and is drawn whole.
TEST(LimitTrailRendererTest, TheDrawnLengthIsTheLimitWhateverTheSampleSpacing) {
    struct Case {
        float spacing;
        float extent;  // how far back the samples reach along -x; the object stands at the origin
        float drawn;
    };
    for (const Case c : {Case{1.0f, 30, 10}, Case{0.5f, 30, 10}, Case{0.1f, 30, 10}, Case{3.0f, 30, 10},
                         Case{0.5f, 6, 6}, Case{20.0f, 40, 10}}) {
        engine::testing::TestEngine test(0.1f);
        Trail t;
        t.trail->time = 100.0f;
        t.trail->length = 10.0f;
        // Rounded because a spacing such as 0.1 is inexact in float, and truncating the quotient
        // could lose a sample.
        const int count = static_cast<int>(std::lround(c.extent / c.spacing));
        // Inserted from the farthest to the nearest, to match the oldest-first order. The frame
        // then adds the object's own position at the origin as the newest.
        for (int i = count; i >= 1; --i) t.trail->InsertPosition({-c.spacing * static_cast<float>(i), 0, 0}, 1.0f);
        test.RunFrame();
        const auto& points = t.line->GetPositions();
        ASSERT_GE(points.size(), 2u) << c.spacing;
        EXPECT_NEAR(PathLength(points), c.drawn, 1e-3f) << "spacing " << c.spacing << ", extent " << c.extent;
        EXPECT_NEAR(points.back().x, -c.drawn, 1e-3f) << c.spacing;
        EXPECT_EQ(points.front(), Vector3(0, 0, 0)) << "newest first";
    }
}

TEST(LimitTrailRendererTest, TheLineFollowsThePathNewestFirstAndEndsOnIt) {
    struct Case {
        const char* what;
        float length;
        std::vector<Vector3> older;  // oldest first; the object itself stands at the origin
        std::vector<Vector3> expected;
    };
    // In the doubled-back case the first segment uses 0.6 of the limit of 1, and the remaining 0.4
    // leads back from 0.6 to 0.2. In the bend, 3 of 5 are used along x, which leaves 2 to go up to
    // (-3, 2).
    const std::vector<Case> cases = {
        {"a trail shorter than the limit is drawn whole",
         10.0f,
         {{-3, 0, 0}, {-2, 0, 0}, {-1, 0, 0}},
         {{0, 0, 0}, {-1, 0, 0}, {-2, 0, 0}, {-3, 0, 0}}},
        {"a path that doubles back ends the limit along it, not by its distance from the object",
         1.0f,
         {{0.6f, 0, 0}, {0, 0, 0}, {0.6f, 0, 0}},
         {{0, 0, 0}, {0.6f, 0, 0}, {0.2f, 0, 0}}},
        {"a bend: the end lies on the segment where the limit runs out",
         5.0f,
         {{-3, 4, 0}, {-3, 0, 0}},
         {{0, 0, 0}, {-3, 0, 0}, {-3, 2, 0}}},
        {"a sample exactly at the limit is the last point",
         2.0f,
         {{-3, 0, 0}, {-2, 0, 0}, {-1, 0, 0}},
         {{0, 0, 0}, {-1, 0, 0}, {-2, 0, 0}}},
    };
    for (const auto& c : cases) {
        engine::testing::TestEngine test(0.1f);
        Trail t;
        t.trail->time = 100.0f;
        t.trail->length = c.length;
        for (const auto& p : c.older) t.trail->InsertPosition(p, 1.0f);
        test.RunFrame();
        const auto& points = t.line->GetPositions();
        // Stops the test on a wrong count, because the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(points.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR((points[i] - c.expected[i]).Magnitude(), 0.0f, 1e-4f) << c.what << " point " << i;
        }
        EXPECT_EQ(t.trail->Points().size(), c.expected.size());
    }
}

}  // namespace
