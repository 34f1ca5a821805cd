/*
 * Checks the rectangle's edge arithmetic and its two hit tests against small numbers worked out by
 * hand. A Rect is given as a minimum corner and a size, so each maximum edge is corner plus size,
 * and a boundary that is merely touched does not count as an overlap.
 */
#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "engine/math/Rect.h"

using namespace engine;

TEST(RectTest, EdgesAndCentre) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.XMin(), 1.0f);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMin(), 2.0f);
    EXPECT_EQ(r.YMax(), 8.0f);
    EXPECT_TRUE(Vector2::Equals(r.Center(), {3, 5}));
    EXPECT_TRUE(Vector2::Equals(r.Size(), {4, 6}));
    EXPECT_TRUE(Vector2::Equals(r.Position(), {1, 2}));
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 5, 8) == r);
    // Setting the centre keeps the size and moves the corner: 0 - 4/2 = -2 and 0 - 6/2 = -3.
    r.Center({0, 0});
    EXPECT_TRUE(r == Rect(-2, -3, 4, 6));
}

TEST(RectTest, Contains_MinEdgesInMaxEdgesOut) {
    Rect r(0, 0, 2, 2);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_TRUE(r.Contains({1.999f, 1.999f}));
    EXPECT_TRUE(r.Contains({0, 1}));
    EXPECT_FALSE(r.Contains({2, 1}));
    EXPECT_FALSE(r.Contains({1, 2}));
    EXPECT_FALSE(r.Contains({-0.001f, 1}));
}

TEST(RectTest, Overlaps_NeedsSharedInterior) {
    Rect r(0, 0, 2, 2);
    EXPECT_TRUE(r.Overlaps({1, 1, 2, 2}));
    EXPECT_TRUE(r.Overlaps({0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(r.Overlaps({2, 0, 1, 1}));   // touching at an edge
    EXPECT_FALSE(r.Overlaps({0, -1, 1, 1}));  // touching below
    EXPECT_FALSE(r.Overlaps({5, 5, 1, 1}));
}
