/*
 * Stores a path as points with running lengths and turns a walked distance into a position or a
 * facing. Points enter through AddPosition, which keeps the lengths finite and drops repeats.
 * SegmentStart relies on that order for its search, and GetPosition and GetRotation build on its
 * index. CutPositions thins the path by rebuilding it through AddPosition, so the lengths are
 * measured afresh.
 */
#include "game/Game/Unit/PathManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace Project::Game::Unit {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kDrawHeight = 0.1f;
constexpr float kCutTolerance = 0.01f;

/// Distance from a point to the infinite line through a and b (to a when they coincide).
float DistanceToLine(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float sqr = ab.SqrMagnitude();
    // Coinciding ends give no direction, and the division below would be by zero.
    if (sqr <= 0.0f) return Vector3::Distance(point, a);
    const float t = Vector3::Dot(point - a, ab) / sqr;
    return Vector3::Distance(point, a + ab * t);
}

}  // namespace

float PathManager::Length() const { return _pathInfos.empty() ? 0.0f : _pathInfos.back().TotalLength(); }

std::vector<Vector3> PathManager::Positions() const {
    std::vector<Vector3> out;
    out.reserve(_pathInfos.size());
    for (const auto& info : _pathInfos) out.push_back(info.Position());
    return out;
}

std::vector<Vector3> PathManager::DrawPositions() const {
    std::vector<Vector3> out;
    out.reserve(_pathInfos.size());
    for (const auto& info : _pathInfos) out.emplace_back(info.Position().x, kDrawHeight, info.Position().z);
    return out;
}

void PathManager::AddPosition(const Vector3& position) {
    // A NaN or infinite coordinate would spoil each running length after it, and with them the
    // order that SegmentStart searches.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        engine::Log::Error("PathManager.AddPosition: a point must be finite; it is not added");
        return;
    }
    if (_pathInfos.empty()) {
        _pathInfos.emplace_back(position, 0.0f, 0.0f);
        return;
    }
    const PathInfo& last = _pathInfos.back();
    const float d = Vector3::Distance(last.Position(), position);
    // Keeps every segment length above zero, which GetPosition divides by.
    if (d <= 0.0f) return;
    _pathInfos.emplace_back(position, d, last.TotalLength() + d);
}

float PathManager::GetDistanceFromLastPosition(const Vector3& position) const {
    return _pathInfos.empty() ? 0.0f : Vector3::Distance(_pathInfos.back().Position(), position);
}

int PathManager::SegmentStart(float distance) const {
    // Written as a negated comparison so that a NaN distance also gives -1.
    if (_pathInfos.empty() || !(distance >= 0.0f)) return -1;
    // Running lengths grow strictly, so the last point at or before the distance is found by bisection.
    auto it = std::upper_bound(_pathInfos.begin(), _pathInfos.end(), distance,
                               [](float d, const PathInfo& info) { return d < info.TotalLength(); });
    // With running lengths 0, 2 and 5, distance 3 gives index 1, distance 2 also gives 1, and 5 or
    // more gives 2, the last point.
    return static_cast<int>(it - _pathInfos.begin()) - 1;
}

Vector3 PathManager::GetPosition(float distance) const {
    const int start = SegmentStart(distance);
    if (start < 0) return Vector3::Zero();
    if (start == PositionCount() - 1) return _pathInfos[start].Position();
    const PathInfo& from = _pathInfos[start];
    const PathInfo& next = _pathInfos[start + 1];
    // Between running lengths 2 and 5, distance 3 gives (3 - 2) / 3, a third of the way along.
    const float t = engine::Mathf::Clamp01((distance - from.TotalLength()) / next.Length());
    return from.Position() + (next.Position() - from.Position()) * t;
}

Quaternion PathManager::GetRotation(float distance) const {
    int start = SegmentStart(distance);
    if (start < 0) return Quaternion::Identity();
    // At or past the end the last segment is used; on a single point this yields -1, caught below.
    if (start == PositionCount() - 1) start = PositionCount() - 2;
    // A single point has no segment to face along.
    if (start < 0) return Quaternion::Identity();
    return Quaternion::LookRotation(_pathInfos[start + 1].Position() - _pathInfos[start].Position(), Vector3::Up());
}

void PathManager::CutPositions() {
    const int n = PositionCount();
    if (n < 3) return;
    // Copied first, because the path is cleared and refilled while these are read.
    const std::vector<Vector3> points = Positions();
    Clear();
    for (int i = 0; i < n; ++i) {
        const Vector3& anchor = points[i];
        AddPosition(anchor);
        // Moves i past each point close enough to the line from the anchor to the point after it.
        // Since j stops at n - 2, the last two points are always kept: five points on a straight
        // line become points 0, 3 and 4.
        for (int j = i + 2; j < n - 1; ++j) {
            if (DistanceToLine(points[j - 1], anchor, points[j]) > kCutTolerance) break;
            i = j - 1;
        }
    }
    engine::Log::Info("CutPositions : " + std::to_string(n) + " -> " + std::to_string(PositionCount()));
}

}  // namespace Project::Game::Unit
