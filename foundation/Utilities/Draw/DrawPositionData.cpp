/*
 * Records strokes as point lists and answers length, interpolation and nearest-point queries on
 * them. BeginDraw opens the live stroke, Drawing or DrawingSimple extends it, and EndDraw copies
 * it into the finished list. While a stroke is drawn this way, the last counted entry of the live
 * buffer is a moving end that follows the input, and the entries before it are fixed. Queries by
 * index check the index, pick the finished or live array with its count, and pass both to the
 * static functions, which also work on other point arrays.
 */
#include "foundation/Utilities/Draw/DrawPositionData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Nobri::Utilities::Draw {

using engine::Vector3;

namespace {

constexpr float kSamePoint = 0.00001f;

Vector3 UnitTowards(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    float length = d.Magnitude();
    // A zero vector stands for "no direction" and avoids dividing by a length near zero. Drawing
    // then sees a step that goes nowhere and stops, and NearestPointOnLineSegment returns its
    // start point.
    return length < kSamePoint ? Vector3::Zero() : d / length;
}

// Used where a point must be returned; LerpSplit can simply report nothing.
void CheckPoints(int count, const char* what) {
    if (count <= 0) throw std::runtime_error(std::string(what) + ": the stroke has no points");
}

}  // namespace

// The starting size must not be zero, since Reserve grows by doubling and would never get past it.
DrawPositionData::DrawPositionData() : drawPositionArray_(512) {}

int DrawPositionData::DrawCount() const { return drawCounter_ + (drawPositionCount_ > 0 ? 1 : 0); }

void DrawPositionData::Initialize(float drawUpdateDistance) {
    // A step of zero would fix the same point for ever.
    if (!(drawUpdateDistance > 0.f) || std::isinf(drawUpdateDistance)) {
        // NaN ends up here too, because the test negates a > comparison, which is false for NaN.
        throw std::invalid_argument("DrawPositionData: the step must be a positive number, not " +
                                    std::to_string(drawUpdateDistance));
    }
    drawUpdateDistance_ = drawUpdateDistance;
    // Must stay the square of drawUpdateDistance_: the distance tests use this one, the step
    // itself the other.
    drawUpdateDistance2_ = drawUpdateDistance * drawUpdateDistance;
}

void DrawPositionData::AllReset() {
    // A zero count is enough to drop the live stroke; the buffer keeps its size and old entries.
    // The step is kept as well.
    drawPositionCount_ = 0;
    drawCounter_ = 0;
    resultDrawPositionArray_.clear();
}

void DrawPositionData::BeginDraw(const Vector3& position) {
    drawPositionCount_ = 0;
    // Added twice on purpose: the first copy is the fixed start, the second the live end that
    // Drawing overwrites. This gives the two points that CheckDrawing asks for.
    AddDrawPosition(position);
    AddDrawPosition(position);
}

bool DrawPositionData::Drawing(const Vector3& position) {
    CheckDrawing("Drawing");
    bool fixed = false;
    for (;;) {
        // Read again on each pass, since the insert below makes a new last fixed point.
        const Vector3 last = drawPositionArray_[static_cast<size_t>(drawPositionCount_ - 2)];
        if ((position - last).SqrMagnitude() < drawUpdateDistance2_) break;
        const Vector3 next = last + UnitTowards(last, position) * drawUpdateDistance_;
        // Far from the origin a step can vanish in float rounding; stop rather than fix the same point again.
        if (Vector3::Equals(next, last)) break;
        // Goes in just before the live end. With a step of 0.1, a last fixed point at x = 0 and
        // position at x = 0.35, the loop fixes about 0.1, 0.2 and 0.3, and the live end then moves
        // to 0.35.
        InsertDrawPosition(drawPositionCount_ - 1, next);
        fixed = true;
    }
    drawPositionArray_[static_cast<size_t>(drawPositionCount_ - 1)] = position;
    return fixed;
}

bool DrawPositionData::DrawingSimple(const Vector3& position) {
    CheckDrawing("DrawingSimple");
    const Vector3 last = drawPositionArray_[static_cast<size_t>(drawPositionCount_ - 2)];
    // Tested once, without a loop: a jump of 0.35 with a step of 0.1 fixes one point at 0.35, so
    // gaps can be wider than the step.
    bool fixed = (position - last).SqrMagnitude() >= drawUpdateDistance2_;
    if (fixed) InsertDrawPosition(drawPositionCount_ - 1, position);
    drawPositionArray_[static_cast<size_t>(drawPositionCount_ - 1)] = position;
    return fixed;
}

void DrawPositionData::EndDraw() {
    // One point is enough here, so a stroke built with a single AddDrawPosition can be finished
    // although Drawing would refuse it.
    if (drawPositionCount_ <= 0) throw std::logic_error("DrawPositionData::EndDraw: no stroke is being drawn");
    // Copies the counted entries only, so a finished stroke's size is its point count, which
    // GetPositionCount relies on.
    resultDrawPositionArray_.emplace_back(drawPositionArray_.begin(), drawPositionArray_.begin() + drawPositionCount_);
    // Keeps drawCounter_ equal to the number of finished strokes. It follows the copy, so if that
    // throws, the counter is unchanged.
    ++drawCounter_;
    drawPositionCount_ = 0;
}

void DrawPositionData::AddDrawPosition(const Vector3& position) {
    Reserve(drawPositionCount_ + 1);
    drawPositionArray_[static_cast<size_t>(drawPositionCount_++)] = position;
}

void DrawPositionData::InsertDrawPosition(int index, const Vector3& position) {
    if (index < 0 || index > drawPositionCount_) {
        throw std::out_of_range("DrawPositionData::InsertDrawPosition: index " + std::to_string(index) +
                                " outside 0.." + std::to_string(drawPositionCount_));
    }
    Reserve(drawPositionCount_ + 1);
    // Taken after Reserve, because a resize can invalidate iterators.
    auto at = drawPositionArray_.begin() + index;
    // Source and target overlap by all but one slot, so the shift has to run from the back.
    std::move_backward(at, drawPositionArray_.begin() + drawPositionCount_,
                       drawPositionArray_.begin() + drawPositionCount_ + 1);
    *at = position;
    ++drawPositionCount_;
}

const std::vector<Vector3>& DrawPositionData::GetPositions(int index) const {
    CheckStroke(index);
    // The reference points into this object: a later EndDraw can move the finished strokes, and
    // drawing rewrites the live buffer, so it should not be held across those calls.
    return index < drawCounter_ ? resultDrawPositionArray_[static_cast<size_t>(index)] : drawPositionArray_;
}

int DrawPositionData::GetPositionCount(int index) const {
    CheckStroke(index);
    return index < drawCounter_ ? static_cast<int>(resultDrawPositionArray_[static_cast<size_t>(index)].size())
                                : drawPositionCount_;
}

float DrawPositionData::GetLength(int index) const { return GetLength(GetPositions(index), GetPositionCount(index)); }

Vector3 DrawPositionData::Lerp(int index, float t) const {
    const auto& array = GetPositions(index);
    int count = GetPositionCount(index);
    // The length is summed anew on each call; for many samples of one stroke, the static overload
    // can reuse a length computed once.
    return Lerp(array, count, GetLength(array, count), t);
}

void DrawPositionData::LerpSplit(int index, int splitCount, const SplitCallback& callback) const {
    const auto& array = GetPositions(index);
    int count = GetPositionCount(index);
    LerpSplit(splitCount, array, count, GetLength(array, count), callback);
}

Vector3 DrawPositionData::NearestPointOnLinesSegment(int index, const Vector3& p) const {
    return NearestPointOnLinesSegment(GetPositions(index), GetPositionCount(index), p);
}

float DrawPositionData::GetLength(const std::vector<Vector3>& array, int count) {
    float length = 0.f;
    for (int i = 1; i < count; ++i) {
        length += Vector3::Distance(array[static_cast<size_t>(i - 1)], array[static_cast<size_t>(i)]);
    }
    return length;
}

Vector3 DrawPositionData::Lerp(const std::vector<Vector3>& array, int count, float length, float t) {
    CheckPoints(count, "DrawPositionData::Lerp");
    if (count == 1 || t <= 0.f) return array[0];
    if (t >= 1.f) return array[static_cast<size_t>(count - 1)];
    // Distance still to walk. With segments of 1 and 3 and t = 0.5, r starts at 2, drops to 1
    // after the first segment, and the point lies a third of the way along the second.
    float r = length * t;
    for (int i = 1; i < count; ++i) {
        const Vector3& a = array[static_cast<size_t>(i - 1)];
        const Vector3& b = array[static_cast<size_t>(i)];
        float segment = Vector3::Distance(a, b);
        if (r <= segment) return segment > 0.f ? Vector3::Lerp(a, b, r / segment) : a;
        r -= segment;
    }
    // Reached when rounding or a length larger than the real one leaves some distance over.
    return array[static_cast<size_t>(count - 1)];
}

void DrawPositionData::LerpSplit(int splitCount, const std::vector<Vector3>& array, int count, float length,
                                 const SplitCallback& callback) {
    if (count <= 0) return;
    callback(0, array[0]);
    if (splitCount <= 0 || count == 1) return;
    // These two carry over from one k to the next: for a non-negative length the targets never
    // fall, so one forward walk serves all of them.
    int segment = 1;
    float walked = 0.f;
    for (int k = 1; k < splitCount; ++k) {
        // Computed from k each time rather than summed, so rounding errors do not build up.
        const float target = static_cast<float>(k) * length / static_cast<float>(splitCount);
        float segmentLength =
            Vector3::Distance(array[static_cast<size_t>(segment - 1)], array[static_cast<size_t>(segment)]);
        // The second condition holds segment at the last valid one when the target lies beyond the
        // end.
        while (walked + segmentLength < target && segment + 1 < count) {
            walked += segmentLength;
            ++segment;
            segmentLength =
                Vector3::Distance(array[static_cast<size_t>(segment - 1)], array[static_cast<size_t>(segment)]);
        }
        // Beyond the walked end: a length longer than the stroke's leaves the far points out.
        if (walked + segmentLength < target) continue;
        const Vector3& a = array[static_cast<size_t>(segment - 1)];
        const Vector3& b = array[static_cast<size_t>(segment)];
        callback(k, segmentLength > 0.f ? Vector3::Lerp(a, b, (target - walked) / segmentLength) : a);
    }
    // Reported from the array, so the end is exact whatever the rounding above.
    callback(splitCount, array[static_cast<size_t>(count - 1)]);
}

Vector3 DrawPositionData::NearestPointOnLinesSegment(const std::vector<Vector3>& array, int count, const Vector3& p) {
    CheckPoints(count, "DrawPositionData::NearestPointOnLinesSegment");
    if (count == 1) return array[0];
    // Returned unchanged if no distance compares as smaller, as with NaN coordinates.
    Vector3 best = p;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i + 1 < count; ++i) {
        Vector3 q = NearestPointOnLineSegment(array[static_cast<size_t>(i) + 1], array[static_cast<size_t>(i)], p);
        float d = (q - p).SqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

Vector3 DrawPositionData::NearestPointOnLineSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 u = UnitTowards(a, b);
    // Bounded by the segment's own length, so that each answer lies on its segment.
    const float s = std::clamp(Vector3::Dot(p - a, u), 0.f, Vector3::Distance(a, b));
    // For a = (0, 0, 0), b = (4, 0, 0) and p = (6, 3, 0) the projection is 6, clamped to 4, so the
    // answer is b.
    return a + u * s;
}

void DrawPositionData::Reserve(int needed) {
    // Doubles before an append or insert would fill the buffer.
    size_t capacity = drawPositionArray_.size();
    while (static_cast<size_t>(needed) >= capacity) capacity *= 2;
    // Growth keeps the existing points. With 512 slots, a need of 511 changes nothing and a need
    // of 512 gives 1024, so one slot stays spare.
    if (capacity != drawPositionArray_.size()) drawPositionArray_.resize(capacity);
}

void DrawPositionData::CheckDrawing(const char* what) const {
    // Two points are needed because the callers read the entry at count - 2 as the last fixed one.
    if (drawPositionCount_ < 2) {
        throw std::logic_error(std::string("DrawPositionData::") + what + ": no stroke is being drawn");
    }
}

void DrawPositionData::CheckStroke(int index) const {
    // The bound includes the live stroke: with two finished and one live, 0 to 2 are valid.
    if (index < 0 || index >= DrawCount()) {
        throw std::out_of_range("DrawPositionData: no stroke " + std::to_string(index) + " (" +
                                std::to_string(DrawCount()) + " strokes)");
    }
}

}  // namespace Nobri::Utilities::Draw
