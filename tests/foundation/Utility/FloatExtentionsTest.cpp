/*
 * Tests helpers that turn seconds into clock or unit texts, cut floats to a number of decimals,
 * and ease a progress value. Time texts show elapsed time, while the timer texts with units count
 * the started unit as whole. The exact strings pin padding, skipped units and rounding.
 */
#include "foundation/Utility/FloatExtentions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using F = FloatExtentions;

TEST(FloatExtentions, ClockTexts) {
    EXPECT_EQ(F::ToTimeString(65.5f), "01'05\"500");
    EXPECT_EQ(F::ToTimeString(3600 + 120 + 5.25f), "01:02'05\"250");
    EXPECT_EQ(F::ToTimeString(0.0005f), "00'00\"001");     // half a millisecond rounds away from zero
    EXPECT_EQ(F::ToTimeString(90000.f), "01:00'00\"000");  // days are not shown
    EXPECT_EQ(F::ToTimerString(5), "05");
    EXPECT_EQ(F::ToTimerString(65), "01:05");
    EXPECT_EQ(F::ToTimerString(3605), "01:00:05");
}

TEST(FloatExtentions, UnitTexts) {
    EXPECT_EQ(F::ToTimeStringJ(3725), "1時間02分05秒");
    // Empty units in the middle are skipped unless the flag asks for them. The leading unit is not
    // padded, the later ones take two digits.
    EXPECT_EQ(F::ToTimeStringJ(3605), "1時間05秒");
    EXPECT_EQ(F::ToTimeStringJ(3605, true), "1時間00分05秒");
    EXPECT_EQ(F::ToTimeStringJ(0), "0秒");
    EXPECT_EQ(F::ToTimeStringJ(90061), "1日01時間01分01秒");
    EXPECT_EQ(F::ToTimeStringJ(86400), "1日");
    // The timer form adds one to the seconds, so 5 shows as 06.
    EXPECT_EQ(F::ToTimerStringJ(3725), "1時間02分06秒");
    // An empty unit folds into the next smaller one.
    EXPECT_EQ(F::ToTimeString(3725, "s", "m"), "62m05s");
    EXPECT_EQ(F::ToTimeString(3725, "", "m", "h"), "1h02m");

    // With the last flag false only the largest unit is shown, one above its whole count: 3725
    // seconds hold one full hour, so 2h.
    EXPECT_EQ(F::ToTimerString(3725, "s", "m", "h", "d", false), "2h");
    EXPECT_EQ(F::ToTimerString(90, "s", "m", "h", "d", false), "2m");
    EXPECT_EQ(F::ToTimerString(5.5f, "s", "m", "h", "d", false), "6s");
    EXPECT_EQ(F::ToTimerString(3725, "s", "m", "h", "d", true), "1h02m06s");
    // The extra second is added after the split into units, so 59 becomes 60s and does not carry
    // into a minute.
    EXPECT_EQ(F::ToTimerString(59, "s", "m", "h", "d", true), "60s");
    EXPECT_EQ(F::ToTimerString(90000, "s", "m", "h", "d", false), "2d");
}

TEST(FloatExtentions, SpansOutOfRangeThrow) {
    EXPECT_THROW(F::ToTimeString(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(F::ToTimerString(std::numeric_limits<float>::infinity()), std::overflow_error);
    // Finite, but too long for a time span, so it fails like infinity does.
    EXPECT_THROW(F::ToTimeStringJ(1e15f), std::overflow_error);
}

TEST(FloatExtentions, FloorCutsTowardsMinusInfinity) {
    EXPECT_EQ(F::Floor(1.2345f, 2), 1.23f);
    // With negatives the cut moves away from zero: -1.5 becomes -2, not -1.
    EXPECT_EQ(F::Floor(-1.5f, 0), -2.f);
    EXPECT_EQ(F::Floor(12.75f, 1), 12.7f);
    // A multiplication by 0.1f, which differs from a division by 10 in the last bit here.
    EXPECT_EQ(F::Floor(-1.25f, 1), 0.1f * -13.f);
    EXPECT_NE(F::Floor(-1.25f, 1), -13.f / 10.f);
}

TEST(FloatExtentions, EasingsRunFromZeroToOne) {
    using Fn = float (*)(float);
    // An easing is checked at its end points only if it is listed here.
    const Fn all[] = {F::EaseInQuadratic,  F::EaseOutQuadratic,  F::EaseInOutQuadratic,  F::EaseInCubic,
                      F::EaseOutCubic,     F::EaseInOutCubic,    F::EaseInQuartic,       F::EaseOutQuartic,
                      F::EaseInOutQuartic, F::EaseInQuintic,     F::EaseOutQuintic,      F::EaseInOutQuintic,
                      F::EaseInSinusoidal, F::EaseOutSinusoidal, F::EaseInOutSinusoidal, F::EaseInCircular,
                      F::EaseOutCircular,  F::EaseInOutCircular};
    for (size_t i = 0; i < std::size(all); ++i) {
        EXPECT_NEAR(all[i](0.f), 0.f, 1e-6f) << i;
        EXPECT_NEAR(all[i](1.f), 1.f, 1e-6f) << i;
    }
    EXPECT_FLOAT_EQ(F::EaseInOutQuadratic(0.25f), 0.125f);
    // The second half mirrors the first: 1 - 2 * 0.25 * 0.25 is 0.875.
    EXPECT_FLOAT_EQ(F::EaseInOutQuadratic(0.75f), 0.875f);
    EXPECT_FLOAT_EQ(F::EaseInOutCubic(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(F::EaseOutQuartic(0.5f), 0.9375f);
    EXPECT_FLOAT_EQ(F::EaseInOutSinusoidal(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(F::EaseInQuadratic(2.f), 4.f);  // not clamped
}

}  // namespace
