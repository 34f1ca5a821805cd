/*
 * Measures the frame cost of 1,000 tweened floats, first as independent tweens and then grouped
 * into sequences. The tweens write through captured pointers into a local vector, and every loop
 * count is -1 so that the load lasts however many frames are timed.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/Tween.h"

namespace {

// One frame with 1,000 running tweens (target: under 100 us per frame).
void BM_ThousandRunningTweensPerFrame(benchmark::State& state) {
    engine::testing::TestEngine test(1.f / 60.f);
    std::vector<float> values(1000, 0.f);
    for (size_t i = 0; i < values.size(); ++i) {
        // The vector must not grow after this point, since both lambdas keep the element's
        // address.
        float* v = &values[i];
        // The last argument cycles from 1 to 7, so the tweens do not all turn round in the same
        // frame.
        engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 100.f, 1.f + static_cast<float>(i % 7))
            .SetEase(i % 2 ? engine::Ease::OutQuad : engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        test.RunFrame();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(engine::Tween::ActiveCount());
}
BENCHMARK(BM_ThousandRunningTweensPerFrame)->Unit(benchmark::kMicrosecond);

void BM_ThousandTweensInSequencesPerFrame(benchmark::State& state) {
    engine::testing::TestEngine test(1.f / 60.f);
    std::vector<float> values(1000, 0.f);
    for (size_t i = 0; i < values.size(); i += 4) {
        auto s = engine::Sequence::Create();
        // Four tweens per sequence give 250 sequences; 1,000 divides by 4, so k stays in range.
        for (size_t k = i; k < i + 4; ++k) {
            float* v = &values[k];
            s.Append(engine::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.5f));
        }
        s.SetLoops(-1, engine::LoopType::Restart);
    }
    for (auto _ : state) {
        test.RunFrame();
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_ThousandTweensInSequencesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
