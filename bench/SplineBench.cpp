#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/spline/Spline.h"

namespace {

engine::Spline Winding(int knots) {
    engine::Spline s;
    for (int i = 0; i < knots; ++i) {
        float x = static_cast<float>(i);
        engine::Vector3 tangent(0.4f, 0, std::cos(x) * 0.6f);
        s.Add(engine::BezierKnot({x, 0, std::sin(x) * 2.f}, -tangent, tangent));
    }
    return s;
}

// 1,000 evaluations by distance on a 500-knot spline (target: under 200 us).
void BM_Evaluate500KnotSplineAt1000Distances(benchmark::State& state) {
    engine::Spline s = Winding(500);
    benchmark::DoNotOptimize(s.Length());
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            auto sample = s.Evaluate(static_cast<float>(i) / 999.f);
            benchmark::DoNotOptimize(sample);
        }
    }
}
BENCHMARK(BM_Evaluate500KnotSplineAt1000Distances)->Unit(benchmark::kMicrosecond);

// A drawn stroke: one knot appended, then the length asked (only the new segment's table is built).
void BM_AppendKnotAndMeasure500KnotSpline(benchmark::State& state) {
    engine::Spline s = Winding(500);
    benchmark::DoNotOptimize(s.Length());
    for (auto _ : state) {
        s.Add(engine::BezierKnot({500.f, 0, 0}));
        benchmark::DoNotOptimize(s.Length());
        state.PauseTiming();
        s.RemoveAt(s.Count() - 1);
        benchmark::DoNotOptimize(s.Length());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendKnotAndMeasure500KnotSpline)->Unit(benchmark::kMicrosecond);

}  // namespace
