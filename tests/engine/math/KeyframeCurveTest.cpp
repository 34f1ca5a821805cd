/*
 * Checks a curve of keyframes that is evaluated by cubic Hermite interpolation, along with its
 * wrap modes, factories and key editing. Evaluation relies on keys being sorted by time with no
 * time used twice, so the editing tests look at the returned index and the stored order together.
 * Outside the key range the result depends on two separate wrap settings, one before the first key
 * and one after the last.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/KeyframeCurve.h"
#include "engine/math/Mathf.h"

using namespace engine;

namespace {

// Values worked by hand from p(s) = h00*v0 + h10*dt*out0 + h01*v1 + h11*dt*in1.
KeyframeCurve ThreeKeys() { return {Keyframe(0, 0, 0, 2), Keyframe(2, 4, 1, 0), Keyframe(3, 1, -3, 0)}; }

}  // namespace

TEST(KeyframeCurveTest, Evaluate_HermiteAtKeysAndBetween) {
    KeyframeCurve c = ThreeKeys();
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 4.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 1.0f);
    // s = 0.5, dt = 2: 0.125*2*2 + 0.5*4 - 0.125*2*1.
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2.25f);
    // s = 0.25: 0.140625*2*2 + 0.15625*4 - 0.046875*2*1.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.09375f);
    // Second segment, dt = 1: 0.5*4 + 0.5*1 - 0.125*(-3).
    EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 2.875f);
}

TEST(KeyframeCurveTest, Evaluate_InfiniteTangentHoldsUntilTheNextKey) {
    // One infinite tangent on either side of a segment turns it into a step: the left value holds
    // right up to the next key's time, where the new value takes over.
    KeyframeCurve out{Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5, 0, 0)};
    EXPECT_EQ(out.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(out.Evaluate(1.0f), 5.0f);
    KeyframeCurve in{Keyframe(0, 1, 0, 0), Keyframe(1, 5, Mathf::Infinity, 0)};
    EXPECT_EQ(in.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(in.Evaluate(1.0f), 5.0f);
}

TEST(KeyframeCurveTest, Evaluate_FewKeys) {
    // With no keys there is nothing to interpolate and the result is 0. A single key gives its
    // value at any time, and its tangents of 5 have no effect.
    EXPECT_EQ(KeyframeCurve().Evaluate(3), 0.0f);
    KeyframeCurve single{Keyframe(2, 7, 5, 5)};
    EXPECT_EQ(single.Evaluate(-100), 7.0f);
    EXPECT_EQ(single.Evaluate(2), 7.0f);
    EXPECT_EQ(single.Evaluate(100), 7.0f);
}

TEST(KeyframeCurveTest, WrapModes_BeforeAndAfter) {
    // A fresh curve clamps on both sides, as the first two checks show before any mode is set.
    KeyframeCurve c = KeyframeCurve::Linear(1, 0, 3, 1);  // value = (t - 1) / 2 inside
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(9), 1.0f);

    c.preWrapMode = WrapMode::Loop;
    c.postWrapMode = WrapMode::Loop;
    // The range 1 to 3 repeats every 2 units: 3.5 lands on 1.5, 0.5 on 2.5 and 7.5 on 1.5 again.
    EXPECT_NEAR(c.Evaluate(3.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(7.5f), 0.25f, 1e-6f);

    c.preWrapMode = WrapMode::PingPong;
    c.postWrapMode = WrapMode::PingPong;
    // Every second pass runs backwards: 3.5 is 0.5 past the end and mirrors to 2.5, while 5.5 is
    // already in the next forward pass at 1.5.
    EXPECT_NEAR(c.Evaluate(3.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(5.5f), 0.25f, 1e-6f);

    // Each side follows its own mode.
    c.preWrapMode = WrapMode::Clamp;
    c.postWrapMode = WrapMode::Loop;
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.0f);
    EXPECT_NEAR(c.Evaluate(3.5f), 0.25f, 1e-6f);
    c.postWrapMode = WrapMode::ClampForever;
    EXPECT_FLOAT_EQ(c.Evaluate(3.5f), 1.0f);
}

TEST(KeyframeCurveTest, Factories) {
    KeyframeCurve linear = KeyframeCurve::Linear(0, 2, 4, 10);
    EXPECT_NEAR(linear.Evaluate(1), 4.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(3), 8.0f, 1e-5f);
    KeyframeCurve ease = KeyframeCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // smoothstep
    KeyframeCurve flat = KeyframeCurve::Constant(0, 1, 3);
    EXPECT_EQ(flat.Evaluate(0.3f), 3.0f);
    EXPECT_EQ(flat.Length(), 2);
    // Start and end fall on the same time, so just one key is kept and no segment of zero length
    // arises.
    EXPECT_EQ(KeyframeCurve::Linear(1, 5, 1, 9).Length(), 1);
}

TEST(KeyframeCurveTest, AddMoveRemove_KeepKeysSorted) {
    KeyframeCurve c;
    // The return value is the index at which the key lands after sorting, or -1 when the time is
    // already taken and the curve stays as it was.
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(3, 30), 1);
    EXPECT_EQ(c.AddKey(2, 0), 1);
    EXPECT_EQ(c.AddKey(0, 5), 0);
    EXPECT_EQ(c.AddKey(2, 99), -1);
    ASSERT_EQ(c.Length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.keys[static_cast<size_t>(i)].time, static_cast<float>(i));
    // Tangent of a middle key is the slope across its neighbours.
    EXPECT_FLOAT_EQ(c.keys[2].inTangent, 10.0f);
    // The neighbours are (1, 10) and (3, 30), so (30 - 10) / (3 - 1) = 10; the key's own value of
    // 0 plays no part.
    EXPECT_FLOAT_EQ(c.keys[2].outTangent, 10.0f);

    // Taking out time 0 leaves 1, 2, 3, and 2.5 then sorts in at index 2.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2.5f, 7)), 2);
    EXPECT_EQ(c.keys[2].value, 7.0f);
    // Moving onto an occupied time keeps the old time.
    EXPECT_EQ(c.MoveKey(2, Keyframe(1, 8)), 2);
    EXPECT_EQ(c.keys[2].time, 2.5f);
    EXPECT_EQ(c.keys[2].value, 8.0f);

    c.RemoveKey(0);
    EXPECT_EQ(c.Length(), 3);
    EXPECT_EQ(c.keys[0].time, 2.0f);
    // With three keys left the last valid index is 2. Both failing calls must leave the keys
    // untouched, which the length check below confirms.
    EXPECT_THROW(c.RemoveKey(3), std::out_of_range);
    EXPECT_THROW(c.MoveKey(-1, Keyframe()), std::out_of_range);
    EXPECT_EQ(c.Length(), 3);
}

TEST(KeyframeCurveTest, Constructor_SortsKeys) {
    KeyframeCurve c{Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)};
    EXPECT_EQ(c.keys.front().time, 0.0f);
    EXPECT_EQ(c.keys.back().time, 2.0f);
}
