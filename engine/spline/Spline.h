#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/spline/BezierKnot.h"

namespace engine {

enum class SplineModification { KnotInserted, KnotModified, KnotRemoved, ClosedModified, Cleared };

/// A point on a spline: position, the curve's derivative there (not normalised; zero at a knot whose
/// tangents are zero) and the up vector (from the knots' rotations, square to the tangent).
struct SplineSample {
    Vector3 position;
    Vector3 tangent;
    Vector3 up = Vector3::Up();
};

/// A chain of cubic Bezier segments between knots, optionally closed (the last knot joins the first).
/// Evaluation takes t as the normalised distance along the whole spline; arc-length tables are built on first
/// use after a change and keep the segments that did not change.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<BezierKnot> knots, bool closed = false);
    /// Copies the knots and the closed flag; listeners stay with the original (a move takes them along).
    Spline(const Spline& other);
    Spline& operator=(const Spline& other);
    Spline(Spline&& other) noexcept;
    Spline& operator=(Spline&& other) noexcept;
    ~Spline();

    int Count() const { return static_cast<int>(knots_.size()); }
    const std::vector<BezierKnot>& Knots() const { return knots_; }
    /// Throws std::out_of_range for a bad index.
    const BezierKnot& Knot(int index) const;
    bool Closed() const { return closed_; }
    void Closed(bool closed);

    // Changes: each raises one change notification. A bad index is logged and changes nothing.
    void Add(const BezierKnot& knot);
    void Insert(int index, const BezierKnot& knot);
    void RemoveAt(int index);
    void SetKnot(int index, const BezierKnot& knot);
    void Clear();

    int SegmentCount() const;
    /// Length along the curve, in the spline's own units.
    float Length() const;
    SplineSample Evaluate(float t) const;
    Vector3 EvaluatePosition(float t) const { return Evaluate(t).position; }
    Vector3 EvaluateTangent(float t) const { return Evaluate(t).tangent; }
    Vector3 EvaluateUp(float t) const { return Evaluate(t).up; }
    /// The point of segment `segment` (from knot `segment` to the next) at curve parameter u in [0, 1].
    Vector3 SegmentPosition(int segment, float u) const;

    /// Any spline changed: the spline, the knot index (-1 when none) and what changed.
    static inline Event<Spline&, int, SplineModification> Changed;
    /// This spline changed.
    Event<Spline&, int, SplineModification>& OnChanged() { return changed_; }

    static const bool kRegistered;

private:
    struct Segment {
        Vector3 p0, p1, p2, p3;         // control points, to tell whether a table can be kept
        double a[3], b[3], c[3], d[3];  // a u^3 + b u^2 + c u + d
        double length = 0;
        std::vector<double> table;                         // length from the segment start at steps of u
        Vector3 up0 = Vector3::Up(), up1 = Vector3::Up();  // the knots' up vectors
    };
    struct Cache {
        bool valid = false;
        uint64_t version = 0;
        const BezierKnot* data = nullptr;
        size_t count = 0;
        bool closed = false;
        std::vector<Segment> segments;
        std::vector<double> starts;  // distance at each segment start; one more entry for the end
        std::vector<int> buckets;    // equal slices of the length -> the segment at the slice's start
        double length = 0;
    };

    void Notify(int index, SplineModification modification);
    const Cache& Tables() const;
    static void BuildSegment(Segment& s);
    static double Speed(const Segment& s, double u);
    static double ArcLength(const Segment& s, double u0, double u1);
    static double SolveU(const Segment& s, double distance);

    std::vector<BezierKnot> knots_;
    bool closed_ = false;
    uint64_t version_ = 0;
    mutable Cache cache_;
    Event<Spline&, int, SplineModification> changed_;
};

}  // namespace engine
