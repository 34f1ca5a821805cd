#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Project::Game::Unit {

/// A polyline that a unit walks, with the running length at each point; answers where a walker stands and
/// which way it faces after a distance along it.
class PathManager {
public:
    class PathInfo {
    public:
        PathInfo(const engine::Vector3& position, float length, float totalLength)
            : position_(position), length_(length), totalLength_(totalLength) {}

        const engine::Vector3& Position() const { return position_; }
        /// Distance from the previous point; 0 for the first.
        float Length() const { return length_; }
        /// Distance along the path from the first point; 0 for the first.
        float TotalLength() const { return totalLength_; }

    private:
        engine::Vector3 position_;
        float length_;
        float totalLength_;
    };

    int PositionCount() const { return static_cast<int>(_pathInfos.size()); }
    /// Total length; 0 when empty.
    float Length() const;
    std::vector<engine::Vector3> Positions() const;
    /// The positions at drawing height (y = 0.1).
    std::vector<engine::Vector3> DrawPositions() const;
    const std::vector<PathInfo>& PathInfos() const { return _pathInfos; }

    void Clear() { _pathInfos.clear(); }
    /// Appends a point; one at distance 0 from the last point is not added.
    void AddPosition(const engine::Vector3& position);
    /// 0 when empty.
    float GetDistanceFromLastPosition(const engine::Vector3& position) const;
    /// The zero vector before the start (or on an empty path); the last point at or beyond the end.
    engine::Vector3 GetPosition(float distance) const;
    /// Facing along the segment at that distance (the last segment beyond the end); the identity before the
    /// start, on an empty path and on a path of one point.
    engine::Quaternion GetRotation(float distance) const;
    /// Drops points that lie within 0.01 of the line between their neighbours' anchor and follower.
    void CutPositions();

private:
    /// Index of the last point whose running length is at most the distance; -1 when there is none.
    int SegmentStart(float distance) const;

    std::vector<PathInfo> _pathInfos;
};

}  // namespace Project::Game::Unit
