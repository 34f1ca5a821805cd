/*
 * Measures what one engine frame costs when many routines resume or many behaviours update. Each
 * benchmark builds its own engine and scene, runs one untimed frame so that start-up work stays
 * out of the timing, then times single frames of 1/60 s. Both count the work done and report an
 * error if any is missing, so a fast result cannot come from skipped work.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/task/Routine.h"
#include "engine/task/TaskScheduler.h"

namespace {

long g_steps = 0;

class Idle : public engine::Behaviour {};

class Counter : public engine::Behaviour {
public:
    long count = 0;
    void Update() override { ++count; }
};

engine::Routine EveryFrame() {
    // Never returns, so a started routine stays alive and adds one step per resume.
    for (;;) {
        ++g_steps;
        co_await engine::NextFrame{};
    }
}

// One frame in which 10,000 routines (100 owners with 100 each) each resume from a one-frame wait. Target: < 1 ms.
void BM_TenThousandRoutinesResumeInOneFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.Scenes().CreateScene("Bench");
    for (int o = 0; o < 100; ++o) {
        auto* owner = engine::SceneObject::Create("Owner")->AddComponent<Idle>();
        for (int r = 0; r < 100; ++r) engine::Routines::Start(*owner, EveryFrame());
    }
    engine.Frame(1.f / 60.f);
    // Read after the warm-up frame, so only steps from timed frames count: 10 iterations should
    // add 100,000, which divides back to 10,000.
    long before = g_steps;
    for (auto _ : state) engine.Frame(1.f / 60.f);
    long resumed = (g_steps - before) / static_cast<long>(state.iterations());
    if (resumed != 10000) state.SkipWithError("not every routine resumed each frame");
    state.counters["routines"] = static_cast<double>(resumed);
}
BENCHMARK(BM_TenThousandRoutinesResumeInOneFrame)->Unit(benchmark::kMicrosecond);

// One frame with 1,000 behaviours each overriding Update. Target: < 50 us.
void BM_ThousandBehaviourUpdatesInOneFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.Scenes().CreateScene("Bench");
    std::vector<Counter*> counters;
    for (int i = 0; i < 1000; ++i) counters.push_back(engine::SceneObject::Create("Updater")->AddComponent<Counter>());
    engine.Frame(1.f / 60.f);
    for (auto _ : state) engine.Frame(1.f / 60.f);
    long total = 0;
    for (Counter* c : counters) total += c->count;
    // The extra 1 is the untimed frame: 10 iterations expect 11,000 updates.
    if (total != 1000 * (static_cast<long>(state.iterations()) + 1)) state.SkipWithError("an Update was missed");
}
BENCHMARK(BM_ThousandBehaviourUpdatesInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
