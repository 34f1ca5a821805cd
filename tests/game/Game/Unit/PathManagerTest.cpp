/*
 * Feeds points to a PathManager and checks the lengths, positions, facings and thinned point lists
 * it gives back. Points go in one at a time, and each stored point carries the length of its own
 * segment and the running length from the start; lookups by distance are tested against those
 * running lengths. CutPositions changes the stored list in place, and the lengths with it. Tests
 * that look at log messages declare their LogCapture before the calls that write them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Game/Unit/PathManager.h"

using engine::Quaternion;
using engine::Vector3;
using Project::Game::Unit::PathManager;

namespace {

// The tolerance is absolute and applies to each component by itself, not to the distance between
// the two points.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Turns the forward axis by the rotation and compares directions, so a roll around the facing
// would go unnoticed. The expected direction is normalized here, which lets callers pass {0, 1, 1}
// as it is.
void ExpectFacing(const Quaternion& rotation, const Vector3& direction) {
    ExpectNear(rotation * Vector3::Forward(), direction.Normalized());
}

/// An L: 3 along +x, then 4 along +z.
PathManager LPath() {
    // The corner lies at running length 3 and the end at 3 + 4 = 7; the distances in the tests
    // below are chosen around these two values.
    PathManager path;
    path.AddPosition({0, 0, 0});
    path.AddPosition({3, 0, 0});
    path.AddPosition({3, 0, 4});
    return path;
}

TEST(PathManagerTest, RunningLengthsAndDuplicatePoints) {
    PathManager path;
    path.AddPosition({1, 0, 1});
    path.AddPosition({1, 0, 1});  // same as the last: dropped
    // From (1, 0, 1) this is 3 along x and 4 along z, so the segment is 5 long. The way back adds
    // another 5, for a total of 10.
    path.AddPosition({4, 0, 5});
    path.AddPosition({1, 0, 1});  // same as an earlier, non-adjacent point: kept
    ASSERT_EQ(path.PositionCount(), 3);
    const auto& infos = path.PathInfos();
    EXPECT_EQ(infos[0].Length(), 0.0f);
    EXPECT_EQ(infos[0].TotalLength(), 0.0f);
    EXPECT_FLOAT_EQ(infos[1].Length(), 5.0f);
    EXPECT_FLOAT_EQ(infos[2].TotalLength(), 10.0f);
    EXPECT_FLOAT_EQ(path.Length(), 10.0f);
    // Measured from the last stored point, (1, 0, 1), not from the nearest point of the path: 3 -
    // 1 = 2 along z.
    EXPECT_FLOAT_EQ(path.GetDistanceFromLastPosition({1, 0, 3}), 2.0f);
}

TEST(PathManagerTest, EmptyPathAnswersZeroAndIdentity) {
    PathManager path;
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.GetDistanceFromLastPosition({5, 5, 5}), 0.0f);
    EXPECT_TRUE(Vector3::Equals(path.GetPosition(1.0f), Vector3::Zero()));
    EXPECT_TRUE(Quaternion::Equals(path.GetRotation(1.0f), Quaternion::Identity()));
    EXPECT_TRUE(path.Positions().empty());
}

TEST(PathManagerTest, PositionAtDistance) {
    const PathManager path = LPath();
    struct Case {
        float distance;
        Vector3 expected;
    };
    // Distance 5 uses up the first leg of 3 and goes 2 into the second, which gives (3, 0, 2).
    const Case cases[] = {
        {-0.5f, {0, 0, 0}},                       // before the start: the zero vector, not the first point
        {0.0f, {0, 0, 0}},                        // the first point
        {1.5f, {1.5f, 0, 0}}, {3.0f, {3, 0, 0}},  // exactly at a point's running length
        {5.0f, {3, 0, 2}},    {7.0f, {3, 0, 4}},  // the end
        {100.0f, {3, 0, 4}},                      // beyond the end: a walker never runs past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(path.GetPosition(c.distance), c.expected);
    }
    // LPath starts at the origin, where the zero vector and the first point look alike. This path
    // starts elsewhere, so a negative distance can show which of them is returned.
    PathManager offset;
    offset.AddPosition({5, 0, 5});
    offset.AddPosition({6, 0, 5});
    EXPECT_TRUE(Vector3::Equals(offset.GetPosition(-0.01f), Vector3::Zero()));
}

TEST(PathManagerTest, RotationFollowsTheSegmentAndTheLastOneBeyondTheEnd) {
    const PathManager path = LPath();
    ExpectFacing(path.GetRotation(0.0f), {1, 0, 0});
    ExpectFacing(path.GetRotation(2.9f), {1, 0, 0});
    // Exactly on the corner the facing is already that of the next segment.
    ExpectFacing(path.GetRotation(3.0f), {0, 0, 1});
    ExpectFacing(path.GetRotation(7.0f), {0, 0, 1});
    ExpectFacing(path.GetRotation(50.0f), {0, 0, 1});
    EXPECT_TRUE(Quaternion::Equals(path.GetRotation(-1.0f), Quaternion::Identity()));

    PathManager slope;
    slope.AddPosition({0, 0, 0});
    slope.AddPosition({0, 1, 1});
    ExpectFacing(slope.GetRotation(0.5f), {0, 1, 1});  // the climb tilts the facing

    // One point makes no segment, so there is no direction to face at any distance.
    PathManager single;
    single.AddPosition({2, 0, 2});
    EXPECT_TRUE(Quaternion::Equals(single.GetRotation(0.0f), Quaternion::Identity()));
    EXPECT_TRUE(Quaternion::Equals(single.GetRotation(10.0f), Quaternion::Identity()));
}

TEST(PathManagerTest, DrawPositionsSitAtDrawingHeight) {
    PathManager path;
    path.AddPosition({1, 3, 2});
    path.AddPosition({4, -2, 6});
    const std::vector<Vector3> drawn = path.DrawPositions();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(Vector3::Equals(drawn[0], Vector3(1, 0.1f, 2)));
    EXPECT_TRUE(Vector3::Equals(drawn[1], Vector3(4, 0.1f, 6)));
    // The drawing height is put on the returned copies; the stored heights stay as they were
    // added.
    EXPECT_EQ(path.Positions()[1].y, -2.0f);
}

TEST(PathManagerTest, NonFinitePointsAreRefusedAndNothingStoredIsLost) {
    engine::LogCapture log;
    PathManager path = LPath();
    path.AddPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    path.AddPosition({0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(path.PositionCount(), 3);
    EXPECT_FLOAT_EQ(path.Length(), 7.0f);
    // One error for each refused point, the NaN one and the infinite one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(Vector3::Equals(path.GetPosition(std::numeric_limits<float>::quiet_NaN()), Vector3::Zero()));
}

TEST(PathManagerTest, CutPositionsThinsCollinearPointsAndLogsTheCounts) {
    engine::LogCapture log;
    PathManager line;
    // Points at x = 0, 1, 2, 3. The last two are kept in any case, so x = 1 is the one that can
    // go, and the segment to x = 2 becomes 2 long.
    for (int i = 0; i < 4; ++i) line.AddPosition({static_cast<float>(i), 0, 0});
    line.CutPositions();
    ASSERT_EQ(line.PositionCount(), 3);
    EXPECT_TRUE(Vector3::Equals(line.Positions()[0], Vector3(0, 0, 0)));
    EXPECT_TRUE(Vector3::Equals(line.Positions()[1], Vector3(2, 0, 0)));
    EXPECT_TRUE(Vector3::Equals(line.Positions()[2], Vector3(3, 0, 0)));
    EXPECT_FLOAT_EQ(line.PathInfos()[1].Length(), 2.0f);  // lengths are recomputed
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "CutPositions : 4 -> 3"));

    PathManager three;
    // With three points, the first and the last two are the whole path, so nothing can be removed
    // even on a straight line. The counts are logged all the same.
    for (int i = 0; i < 3; ++i) three.AddPosition({static_cast<float>(i), 0, 0});
    three.CutPositions();
    EXPECT_EQ(three.PositionCount(), 3);
    EXPECT_TRUE(log.Contains("CutPositions : 3 -> 3"));
}

TEST(PathManagerTest, CutPositionsKeepsCornersAndPointsFartherThanTheTolerance) {
    engine::LogCapture log;
    PathManager path;
    // The second point is 0.005 off the straight line, half the tolerance of 0.01, so it is
    // dropped like an exactly collinear one. With (2, 0, 0) and (3, 0, 1) gone too, 7 points
    // become 4.
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0.005f}, {2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {3, 0, 2}, {3.5f, 0, 3}};
    for (const Vector3& p : points) path.AddPosition(p);
    path.CutPositions();
    // The points up to the corner (3, 0, 0) lie within 0.01 of the line to it and go; the corner stays;
    // (3, 0, 1) lies on the straight run to (3, 0, 2); the last two points always stay.
    const std::vector<Vector3> kept = path.Positions();
    const std::vector<Vector3> expected = {{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {3.5f, 0, 3}};
    ASSERT_EQ(kept.size(), expected.size());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(Vector3::Equals(kept[i], expected[i])) << i;
    EXPECT_TRUE(log.Contains("CutPositions : 7 -> 4"));
}

}  // namespace
