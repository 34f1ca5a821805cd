/*
 * Pins the two shared easing curves and the search for the largest and smallest key value. The
 * curves are sampled against the polynomial 3t^2 - 2t^3 and against 1 minus it.
 */
#include "foundation/Extensions/KeyCurveExtensions.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Keyframe;
using engine::KeyframeCurve;

namespace {

TEST(KeyCurveExtensionsTest, SharedCurvesEaseInAndOut) {
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        // At t = 0.25 this is 0.1875 - 0.03125 = 0.15625, so the falling curve must give 0.84375.
        const float smooth = 3 * t * t - 2 * t * t * t;
        EXPECT_NEAR(KeyCurveExtensions::Smooth01.Evaluate(t), smooth, 1e-6f) << t;
        EXPECT_NEAR(KeyCurveExtensions::Smooth10.Evaluate(t), 1 - smooth, 1e-6f) << t;
    }
}

TEST(KeyCurveExtensionsTest, LargestAndSmallestKeyValues) {
    struct Case {
        const char* name;
        KeyframeCurve curve;
        float max;
        float min;
    };
    // An empty curve hands back the start values of both searches: 0 for the largest and the
    // greatest float for the smallest.
    const Case cases[] = {
        {"Empty", KeyframeCurve{}, 0.0f, std::numeric_limits<float>::max()},
        {"Mixed", KeyframeCurve{Keyframe(0, 2), Keyframe(1, -3), Keyframe(2, 5)}, 5.0f, -3.0f},
        // The largest starts from 0, so it never goes below it.
        {"AllNegative", KeyframeCurve{Keyframe(0, -2), Keyframe(1, -1)}, 0.0f, -2.0f},
        {"AllPositive", KeyframeCurve{Keyframe(0, 4), Keyframe(1, 7)}, 7.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyCurveExtensions::GetMax(c.curve), c.max);
        EXPECT_EQ(KeyCurveExtensions::GetMin(c.curve), c.min);
    }
}

}  // namespace
