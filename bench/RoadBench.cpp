#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/spline/SplineContainer.h"
#include "engine/testing/TestEngine.h"
#include "game/Game/Draw/SplinePlaneMesh.h"
#include "game/Game/Unit/PathManager.h"

namespace {

using engine::BezierKnot;
using engine::Vector3;

/// A finger stroke: points about 0.15 apart, weaving across the ground.
Vector3 StrokePoint(int i) {
    const float s = static_cast<float>(i) * 0.15f;
    return {std::sin(s * 0.7f) * 2.0f, 0.0f, s};
}

// One drag step of a 500-point drawn line: the path gains a point, the spline a knot (no tangents, as the
// drawing adds them) and the whole ribbon is rebuilt. The argument is the ribbon's segments per unit.
// Target: under 100 us.
void BM_AddKnotTo500KnotLineWithRibbonRebuild(benchmark::State& state) {
    engine::testing::TestEngine test;
    auto* object = engine::SceneObject::Create("Line");
    auto* container = object->AddComponent<engine::SplineContainer>();
    object->AddComponent<engine::MeshFilter>();
    object->AddComponent<engine::MeshRenderer>();
    auto* ribbon = object->AddComponent<Project::Game::Unit::SplinePlaneMesh>();
    ribbon->_segmentsPerMeter = static_cast<int>(state.range(0));
    ribbon->_widths = {Project::Game::Unit::SplineFloatData(0.3f)};
    Project::Game::Unit::PathManager path;
    engine::Spline& spline = container->MainSpline();
    for (int i = 0; i < 500; ++i) {
        path.AddPosition(StrokePoint(i));
        spline.Add(BezierKnot(StrokePoint(i)));
    }
    ribbon->GenerateAllMeshes();

    for (auto _ : state) {
        path.AddPosition(StrokePoint(500));
        spline.Add(BezierKnot(path.Positions().back()));
        ribbon->GenerateAllMeshes();
        benchmark::DoNotOptimize(ribbon->Mesh()->VertexCount());

        state.PauseTiming();
        spline.RemoveAt(500);
        path.Clear();
        for (int i = 0; i < 500; ++i) path.AddPosition(StrokePoint(i));
        state.ResumeTiming();
    }
    state.counters["vertices"] = static_cast<double>(ribbon->Mesh()->VertexCount());
}
BENCHMARK(BM_AddKnotTo500KnotLineWithRibbonRebuild)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
