/*
 * Turns a list of knots into cubic segments and answers queries by distance along them. The
 * editing methods change the knots, then call Notify, which raises the version and tells
 * listeners; nothing is rebuilt at that point. The next query calls Tables, which checks the cache
 * against the knots and recomputes the segments whose inputs differ. Evaluate maps t to a
 * distance, finds the segment through the buckets, and has SolveU turn the distance within it into
 * a curve parameter.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// Table steps per segment; within a step, Newton's method on the exact arc length finds the parameter.
constexpr int kTableSteps = 64;

// Five-point Gauss-Legendre nodes on [-1, 1], paired by index with the weights below. The weights
// sum to 2, so a weighted sum is multiplied by half the interval's width.
constexpr double kGauss5Nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                    0.9061798459386640};
constexpr double kGauss5Weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                      0.2369268850561891};
// Within one table step the speed is smooth enough for two Gauss points (exact for cubics).
constexpr double kGauss2Node = 0.5773502691896258;

Vector3 ToVector(const double v[3]) {
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

}  // namespace

const bool Spline::kRegistered =
    TypeBuilder<Spline>("Engine.Spline").Field("knots", &Spline::knots_).Field("closed", &Spline::closed_).Done();

Spline::Spline(std::vector<BezierKnot> knots, bool closed) : knots_(std::move(knots)), closed_(closed) {}

Spline::Spline(const Spline& other) : knots_(other.knots_), closed_(other.closed_) {}

Spline& Spline::operator=(const Spline& other) {
    if (this != &other) {
        knots_ = other.knots_;
        closed_ = other.closed_;
        // Raises no event. The old cache stays, and the new version makes Tables compare it
        // segment by segment, so equal segments keep their tables.
        ++version_;
    }
    return *this;
}

// The cache stays usable after the move: a moved vector keeps its buffer, so the knot address in
// the cache's key still matches. Without noexcept, a growing std::vector of splines would copy
// them and so lose their listeners.
Spline::Spline(Spline&& other) noexcept
    : knots_(std::move(other.knots_)),
      closed_(other.closed_),
      version_(other.version_),
      cache_(std::move(other.cache_)),
      changed_(std::move(other.changed_)) {
    other.knots_.clear();
    other.cache_ = Cache{};
}

Spline& Spline::operator=(Spline&& other) noexcept {
    if (this != &other) {
        knots_ = std::move(other.knots_);
        closed_ = other.closed_;
        version_ = other.version_;
        cache_ = std::move(other.cache_);
        changed_ = std::move(other.changed_);
        other.knots_.clear();
        other.cache_ = Cache{};
    }
    return *this;
}

Spline::~Spline() = default;

const BezierKnot& Spline::Knot(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("Spline knot index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(Count() - 1));
    }
    return knots_[index];
}

// Call it after the knots or the flag have changed. The version goes up before the events, so a
// listener that evaluates the spline already gets the new curve.
void Spline::Notify(int index, SplineModification modification) {
    ++version_;
    changed_.Invoke(*this, index, modification);
    Changed.Invoke(*this, index, modification);
}

void Spline::Closed(bool closed) {
    if (closed == closed_) return;
    closed_ = closed;
    Notify(-1, SplineModification::ClosedModified);
}

void Spline::Add(const BezierKnot& knot) {
    knots_.push_back(knot);
    Notify(Count() - 1, SplineModification::KnotInserted);
}

void Spline::Insert(int index, const BezierKnot& knot) {
    if (index < 0 || index > Count()) {
        Log::Error("Spline.Insert: index " + std::to_string(index) + " is outside 0.." + std::to_string(Count()));
        return;
    }
    knots_.insert(knots_.begin() + index, knot);
    Notify(index, SplineModification::KnotInserted);
}

void Spline::RemoveAt(int index) {
    if (index < 0 || index >= Count()) {
        Log::Error("Spline.RemoveAt: index " + std::to_string(index) + " is outside the " + std::to_string(Count()) +
                   " knots");
        return;
    }
    knots_.erase(knots_.begin() + index);
    // The index is the removed knot's old place: after removing knot 3 of 4 it equals the new
    // Count().
    Notify(index, SplineModification::KnotRemoved);
}

void Spline::SetKnot(int index, const BezierKnot& knot) {
    if (index < 0 || index >= Count()) {
        Log::Error("Spline.SetKnot: index " + std::to_string(index) + " is outside the " + std::to_string(Count()) +
                   " knots");
        return;
    }
    knots_[index] = knot;
    Notify(index, SplineModification::KnotModified);
}

void Spline::Clear() {
    if (knots_.empty()) return;
    knots_.clear();
    Notify(-1, SplineModification::Cleared);
}

int Spline::SegmentCount() const {
    int n = Count();
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

double Spline::Speed(const Segment& s, double u) {
    double sq = 0;
    for (int i = 0; i < 3; ++i) {
        double d = (3 * s.a[i] * u + 2 * s.b[i]) * u + s.c[i];
        sq += d * d;
    }
    return std::sqrt(sq);
}

double Spline::ArcLength(const Segment& s, double u0, double u1) {
    double half = (u1 - u0) / 2;
    double mid = (u0 + u1) / 2;
    return (Speed(s, mid - half * kGauss2Node) + Speed(s, mid + half * kGauss2Node)) * half;
}

// Converts the control points to power form, then fills the table with running lengths, from 0 to
// the full length. On one axis, points 0, 1, 2, 3 give a = b = 0 and c = 3: constant speed, length
// 3. Zero tangents, as in 0, 0, 3, 3, give a = -6, b = 9, c = 0: the same length, but speed 0 at
// both ends.
void Spline::BuildSegment(Segment& s) {
    const Vector3& p0 = s.p0;
    const Vector3& p1 = s.p1;
    const Vector3& p2 = s.p2;
    const Vector3& p3 = s.p3;
    for (int i = 0; i < 3; ++i) {
        double q0 = p0[i], q1 = p1[i], q2 = p2[i], q3 = p3[i];
        s.a[i] = -q0 + 3 * q1 - 3 * q2 + q3;
        s.b[i] = 3 * q0 - 6 * q1 + 3 * q2;
        s.c[i] = -3 * q0 + 3 * q1;
        s.d[i] = q0;
    }
    s.table.assign(kTableSteps + 1, 0.0);
    double total = 0;
    for (int k = 0; k < kTableSteps; ++k) {
        double u0 = static_cast<double>(k) / kTableSteps;
        double u1 = static_cast<double>(k + 1) / kTableSteps;
        double half = (u1 - u0) / 2, mid = (u0 + u1) / 2, sum = 0;
        for (int i = 0; i < 5; ++i) sum += kGauss5Weights[i] * Speed(s, mid + half * kGauss5Nodes[i]);
        total += sum * half;
        s.table[k + 1] = total;
    }
    s.length = total;
}

// Finds the u at which a distance from the segment start is reached. Distances outside the segment
// clamp to 0 or 1, and a segment without length yields 0 before anything is divided by it. At
// constant speed and length 3, distance 0.75 falls at table step 16 of 64 and gives u = 0.25.
double Spline::SolveU(const Segment& s, double distance) {
    if (s.length <= 0) return 0;
    if (distance <= 0) return 0;
    if (distance >= s.length) return 1;
    const auto& t = s.table;
    // The table is nearly uniform in length, so the proportional guess is at most a step or two off.
    int j = std::clamp(static_cast<int>(distance / s.length * kTableSteps), 0, kTableSteps - 1);
    while (j > 0 && t[j] > distance) --j;
    while (j < kTableSteps - 1 && t[j + 1] <= distance) ++j;
    double lo = static_cast<double>(j) / kTableSteps;
    double hi = static_cast<double>(j + 1) / kTableSteps;
    double target = distance - t[j];
    double span = t[j + 1] - t[j];
    if (span <= 0) return lo;
    // Kept fixed, because target is measured from this table step while lo moves during the
    // search.
    const double start = lo;
    double u = lo + (hi - lo) * (target / span);
    // Newton's method kept inside the bracket; the speed may vanish at a knot with zero tangents.
    for (int iter = 0; iter < 12; ++iter) {
        double f = ArcLength(s, start, u) - target;
        if (std::abs(f) < 1e-9) break;
        if (f > 0) {
            hi = u;
        } else {
            lo = u;
        }
        // Near zero speed f / v would blow up, so the bracket is halved instead, as it is when a
        // Newton step would leave it.
        double v = Speed(s, u);
        double next = v > 1e-12 ? u - f / v : (lo + hi) / 2;
        if (next <= lo || next >= hi) next = (lo + hi) / 2;
        // A step this small leaves an error of its square, far below float precision.
        bool converged = v > 1e-12 && std::abs(f / v) < 1e-4;
        u = next;
        if (converged) break;
    }
    return u;
}

const Spline::Cache& Spline::Tables() const {
    Cache& c = cache_;
    // Address, count and flag are compared besides the version, which catches replaced storage or
    // a changed flag even when Notify did not run.
    if (c.valid && c.version == version_ && c.data == knots_.data() && c.count == knots_.size() &&
        c.closed == closed_) {
        return c;
    }
    const int n = Count();
    const int segs = SegmentCount();
    // Segments are reused by position: an inserted knot shifts those behind it, so they are
    // normally rebuilt, while the ones before it are kept.
    c.segments.resize(segs);
    c.starts.assign(segs + 1, 0.0);
    double total = 0;
    for (int i = 0; i < segs; ++i) {
        const BezierKnot& k0 = knots_[i];
        const BezierKnot& k1 = knots_[(i + 1) % n];
        Vector3 p0 = k0.position;
        Vector3 p1 = k0.position + k0.rotation * k0.tangentOut;
        Vector3 p2 = k1.position + k1.rotation * k1.tangentIn;
        Vector3 p3 = k1.position;
        Vector3 up0 = k0.rotation * Vector3::Up();
        Vector3 up1 = k1.rotation * Vector3::Up();
        Segment& s = c.segments[i];
        // A new segment has no table yet; without this test, one whose points match the default
        // values could be kept unbuilt.
        bool same = !s.table.empty() && Vector3::Equals(s.p0, p0) && Vector3::Equals(s.p1, p1) &&
                    Vector3::Equals(s.p2, p2) && Vector3::Equals(s.p3, p3) && Vector3::Equals(s.up0, up0) &&
                    Vector3::Equals(s.up1, up1);
        if (!same) {
            s.p0 = p0;
            s.p1 = p1;
            s.p2 = p2;
            s.p3 = p3;
            s.up0 = up0;
            s.up1 = up1;
            BuildSegment(s);
        }
        c.starts[i] = total;
        total += s.length;
    }
    c.starts[segs] = total;
    c.length = total;
    // Two buckets per segment, each holding the segment at the bucket's start distance. Lengths 1
    // and 3 give buckets at distances 0, 1, 2, 3 holding segments 0, 1, 1, 1.
    c.buckets.assign(std::max(1, 2 * segs), 0);
    for (size_t k = 0, seg = 0; k < c.buckets.size(); ++k) {
        double d = total * static_cast<double>(k) / static_cast<double>(c.buckets.size());
        while (seg + 1 < static_cast<size_t>(segs) && c.starts[seg + 1] <= d) ++seg;
        c.buckets[k] = static_cast<int>(seg);
    }
    c.valid = true;
    c.version = version_;
    c.data = knots_.data();
    c.count = knots_.size();
    c.closed = closed_;
    return c;
}

float Spline::Length() const { return static_cast<float>(Tables().length); }

Vector3 Spline::SegmentPosition(int segment, float u) const {
    const Cache& c = Tables();
    if (segment < 0 || segment >= static_cast<int>(c.segments.size())) {
        Log::Error("Spline.SegmentPosition: segment " + std::to_string(segment) + " does not exist");
        return {};
    }
    const Segment& s = c.segments[segment];
    if (u <= 0) return s.p0;
    if (u >= 1) return s.p3;
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = ((s.a[i] * u + s.b[i]) * u + s.c[i]) * u + s.d[i];
    return ToVector(p);
}

// Without knots the sample keeps its defaults; a single knot makes no segment, so its position and
// up are returned with the default tangent.
SplineSample Spline::Evaluate(float t) const {
    SplineSample out;
    const int n = Count();
    if (n == 0) return out;
    const Cache& c = Tables();
    if (c.segments.empty()) {
        out.position = knots_[0].position;
        out.up = knots_[0].rotation * Vector3::Up();
        return out;
    }
    // NaN and infinity count as 0. A closed spline wraps, so 1.25 becomes 0.25 and -0.25 becomes
    // 0.75, but exactly 1 stays 1 and reaches the end of the last segment.
    double tt = std::isfinite(t) ? t : 0.0;
    if (closed_ && (tt < 0 || tt > 1)) {
        tt -= std::floor(tt);
    } else {
        tt = std::clamp(tt, 0.0, 1.0);
    }
    const double distance = tt * c.length;
    const int segs = static_cast<int>(c.segments.size());
    // The last segment starting at or before the distance (segments of length 0 are stepped over).
    const int nb = static_cast<int>(c.buckets.size());
    // The bucket gives a segment to start from, and the loop below walks on to the right one. A
    // spline of zero length takes the last bucket, avoiding a division by zero.
    int bucket = c.length > 0 ? std::clamp(static_cast<int>(distance / c.length * nb), 0, nb - 1) : nb - 1;
    int seg = c.buckets[bucket];
    while (seg + 1 < segs && c.starts[seg + 1] <= distance) ++seg;
    const Segment& s = c.segments[seg];
    // The end is set directly, so that rounding in the summed lengths cannot leave u just short of
    // 1.
    const double u = tt >= 1 ? 1.0 : SolveU(s, distance - c.starts[seg]);

    double p[3], d[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = ((s.a[i] * u + s.b[i]) * u + s.c[i]) * u + s.d[i];
        d[i] = (3 * s.a[i] * u + 2 * s.b[i]) * u + s.c[i];
    }
    out.position = u <= 0 ? s.p0 : (u >= 1 ? s.p3 : ToVector(p));
    out.tangent = ToVector(d);

    // Blends the knots' ups by u, then removes the part along the tangent and normalises. Up (0,
    // 1, 0) with direction (0.6, 0.8, 0) leaves (-0.48, 0.36, 0), which becomes (-0.8, 0.6, 0).
    Vector3 up = Vector3::LerpUnclamped(s.up0, s.up1, static_cast<float>(u));
    double tl = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (tl > 1e-12) {
        Vector3 dir(static_cast<float>(d[0] / tl), static_cast<float>(d[1] / tl), static_cast<float>(d[2] / tl));
        up = up - dir * Vector3::Dot(up, dir);
    }
    float ul = up.Magnitude();
    // A blend that cancels out or lies along the tangent leaves nothing to normalise, so the start
    // knot's up is used.
    out.up = ul > 1e-6f ? up / ul : s.up0;
    return out;
}

}  // namespace engine
