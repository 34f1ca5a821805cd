#pragma once

#include "engine/math/Vector3.h"

#include <functional>
#include <vector>

namespace Nobri::Utilities::Draw {

/// Finger strokes in world space: the stroke being drawn, resampled at a fixed step, and the finished ones.
/// Stroke i < the finished count names a finished stroke; the next index names the live one while it is drawn.
/// A stroke index that names nothing throws std::out_of_range; a query on a stroke without points throws
/// std::runtime_error.
class DrawPositionData {
public:
    using SplitCallback = std::function<void(int number, const engine::Vector3& point)>;

    DrawPositionData();

    /// Finished strokes, plus one while a stroke is being drawn.
    int DrawCount() const;
    /// The resampling step; anything but a positive finite number throws std::invalid_argument.
    void Initialize(float drawUpdateDistance);
    void AllReset();

    /// Starts a new live stroke (an unfinished one is dropped) with position as first point and live end.
    void BeginDraw(const engine::Vector3& position);
    /// Fixes points one step apart from the last fixed point towards position, then moves the live end
    /// there; true when a point was fixed. Throws std::logic_error when no stroke is being drawn.
    bool Drawing(const engine::Vector3& position);
    /// Fixes a copy of position itself once it is a step or more from the last fixed point.
    bool DrawingSimple(const engine::Vector3& position);
    /// The live stroke, live end included, becomes the newest finished one. Throws std::logic_error when no
    /// stroke is being drawn.
    void EndDraw();

    void AddDrawPosition(const engine::Vector3& position);
    /// index from 0 to the point count.
    void InsertDrawPosition(int index, const engine::Vector3& position);

    /// For the live stroke the whole live buffer, of which GetPositionCount entries count.
    const std::vector<engine::Vector3>& GetPositions(int index) const;
    int GetPositionCount(int index) const;
    float GetLength(int index) const;
    engine::Vector3 Lerp(int index, float t) const;
    void LerpSplit(int index, int splitCount, const SplitCallback& callback) const;
    engine::Vector3 NearestPointOnLinesSegment(int index, const engine::Vector3& p) const;

    static float GetLength(const std::vector<engine::Vector3>& array, int count);
    /// The point at t of the way along the first count points, length being their length.
    static engine::Vector3 Lerp(const std::vector<engine::Vector3>& array, int count, float length, float t);
    /// Reports (0, first point), the points at k × length / splitCount for k = 1 .. splitCount − 1 that lie on
    /// the stroke, then (splitCount, last point). Nothing for no points; only the first for one point or a
    /// splitCount of 0 or less.
    static void LerpSplit(int splitCount, const std::vector<engine::Vector3>& array, int count, float length,
                          const SplitCallback& callback);
    /// The nearest point to p over all segments, the first on ties.
    static engine::Vector3 NearestPointOnLinesSegment(const std::vector<engine::Vector3>& array, int count,
                                                      const engine::Vector3& p);
    /// The nearest point to p on the segment from a to b, the ends included.
    static engine::Vector3 NearestPointOnLineSegment(const engine::Vector3& a, const engine::Vector3& b,
                                                     const engine::Vector3& p);

private:
    void Reserve(int needed);
    void CheckDrawing(const char* what) const;
    void CheckStroke(int index) const;

    float drawUpdateDistance_ = 0.1f;
    float drawUpdateDistance2_ = 0.01f;
    std::vector<engine::Vector3> drawPositionArray_;
    int drawPositionCount_ = 0;
    std::vector<std::vector<engine::Vector3>> resultDrawPositionArray_;
    int drawCounter_ = 0;
};

}  // namespace Nobri::Utilities::Draw
