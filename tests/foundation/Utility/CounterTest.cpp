/*
 * Tests an integer counter that keeps its value between two bounds after each change.
 */
#include "foundation/Utility/Counter.h"

#include <gtest/gtest.h>

#include <climits>

using MyLib::Utility::Counter;

namespace {

TEST(Counter, ClampsWithTheLowerBoundFirst) {
    Counter c;
    EXPECT_EQ(c.Value(), 0);
    c.Init(5, 0, 3);
    EXPECT_EQ(c.Value(), 3);
    c.AddValue(-10);
    EXPECT_EQ(c.Value(), 0);
    c.SetValue(2);
    EXPECT_EQ(c.Value(), 2);
    EXPECT_EQ(c.Min(), 0);
    EXPECT_EQ(c.Max(), 3);

    // The lower bound is tested first: 0 and 4 are below 5 and become 5, while 7 passes it and is
    // cut to 1.
    c.Init(0, 5, 1);  // Min above Max
    EXPECT_EQ(c.Value(), 5);
    c.SetValue(7);
    EXPECT_EQ(c.Value(), 1);
    c.SetValue(4);
    EXPECT_EQ(c.Value(), 5);
}

TEST(Counter, SumsBeyondTheIntRangeClamp) {
    Counter c;
    c.Init(INT_MAX - 1, INT_MIN, INT_MAX);
    // The sum must not wrap around to a negative number before it is clamped.
    c.AddValue(10);
    EXPECT_EQ(c.Value(), INT_MAX);
    c.Init(INT_MIN + 1, INT_MIN, INT_MAX);
    c.AddValue(-10);
    EXPECT_EQ(c.Value(), INT_MIN);
}

}  // namespace
