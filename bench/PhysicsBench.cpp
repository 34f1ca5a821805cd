// Physics queries and steps on one world of 150 static boxes and 30 unit capsules with bodies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "Budgets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ReferenceQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestEngine.h"

namespace {

using namespace engine;

// Times single rays, 37-ray fans and whole physics steps against one shared world, then checks the
// times against budgets. The world is built on first use from a fixed seed and lives until the
// process ends. The ray and fan benchmarks only query it, while the step benchmark moves its units
// and turns their headings, so every later run starts from where the last step left them. Both ray
// benchmarks go through the same ray list, which makes the ratio of their times a fair comparison.
struct BenchRay {
    Vector3 origin, dir;
};

/// A stage: walls and blocks on a 40 x 40 floor, units walking between them, view rays 3 long at eye height.
class Stage {
public:
    Stage() : engine_(0.02f) {
        // The fixed seed gives one build the same layout on every run. Another standard library
        // may place things differently, since std::uniform_real_distribution is not specified to
        // the bit.
        std::mt19937 rng(7);
        auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        for (int i = 0; i < 150; ++i) {
            SceneObject* o = SceneObject::Create("Wall");
            o->GetTransform().SetPositionAndRotation({u(-20, 20), 1, u(-20, 20)}, Quaternion::Euler(0, u(0, 90), 0));
            o->AddComponent<BoxCollider>()->Size({u(0.5f, 4), 2, u(0.5f, 4)});
        }
        for (int i = 0; i < 30; ++i) {
            // Units stand in the open, as they do on a stage.
            Vector3 at;
            // Draws spots until one is free. The test radius of 0.45 is wider than the capsule's
            // 0.3, so a unit starts with some room around it.
            do {
                at = {u(-20, 20), 0.9f, u(-20, 20)};
            } while (Physics::CheckSphere(at, 0.45f));
            SceneObject* o = SceneObject::Create("Unit");
            o->GetTransform().Position(at);
            auto* body = o->AddComponent<Rigidbody>();
            body->UseGravity(false);
            body->Constraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->Radius(0.3f);
            capsule->Height(1.8f);
            units.push_back(body);
            // Parallel to units: headings[k] is the direction of units[k] in radians, with 0 along
            // +z.
            headings.push_back(u(0, 6.2831853f));
        }
        // The count must stay a power of two, because the ray benchmarks wrap their index with &
        // 4095.
        for (int i = 0; i < 4096; ++i) {
            float a = u(0, 6.2831853f);
            rays.push_back({{u(-20, 20), 1.2f, u(-20, 20)}, {std::sin(a), 0, std::cos(a)}});
        }
        world = &PhysicsWorld::Current();
        world->SyncTransforms();
    }

    engine::testing::TestEngine engine_;
    PhysicsWorld* world = nullptr;
    std::vector<Rigidbody*> units;
    std::vector<float> headings;
    std::vector<BenchRay> rays;
};

// Callers fetch the stage before their timed loop, so building it is never part of a measurement.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

constexpr float kRayLength = 3.f;
// The constructor gives neither walls nor units a layer of their own, so this mask does not tell
// them apart.
const uint32_t kWalls = 1u << 0;

void BM_RaycastOurs(benchmark::State& state) {
    Stage& s = TheStage();
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        // The index wraps without a branch: after ray 4095, 4096 & 4095 is 0 again.
        const BenchRay& r = s.rays[i++ & 4095];
        auto hit = s.world->Raycast(r.origin, r.dir, kRayLength, kWalls, QueryTriggerInteraction::Ignore);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    // The share of rays that hit something. Compare it with the other ray benchmark's to see that
    // both do like work; small differences come from iteration counts that end partway through the
    // list.
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastOurs)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RaycastBulletRayTest(benchmark::State& state) {
    Stage& s = TheStage();
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        const BenchRay& r = s.rays[i++ & 4095];
        auto hit =
            ReferenceQueries::Raycast(*s.world, r.origin, r.dir, kRayLength, kWalls, QueryTriggerInteraction::Ignore);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBulletRayTest)->Repetitions(5)->ReportAggregatesOnly(true);

/// An officer's sight fan: 37 rays over 90 degrees from its eye, as rebuilt every physics step.
void BM_ViewFan37(benchmark::State& state) {
    Stage& s = TheStage();
    size_t unit = 0;
    for (auto _ : state) {
        // Each iteration takes the next unit in turn. Units are placed at height 0.9 with Y
        // frozen, so the eye is at 1.2, the height of the prepared rays.
        Vector3 eye = s.units[unit++ % s.units.size()]->Position() + Vector3(0, 0.3f, 0);
        for (int k = 0; k <= 36; ++k) {
            // Steps of 2.5 degrees centred on +z: k = 0 gives -45, k = 18 gives 0 and k = 36 gives
            // +45, then converted to radians. The unit's heading is not used.
            float a = (90.f / 36.f * static_cast<float>(k) - 45.f) * 0.0174532925f;
            auto hit = Physics::Raycast(eye, {std::sin(a), 0, std::cos(a)}, kRayLength, kWalls);
            benchmark::DoNotOptimize(hit);
        }
    }
}
BENCHMARK(BM_ViewFan37)->Repetitions(5)->ReportAggregatesOnly(true);

/// Every unit walks on with move-position and cleared velocity, as the game's physics step does, then the world
/// steps and calls back. Like paths drawn around walls, a unit turns when a wall is just ahead; the ray that sees
/// it is not timed.
void BM_PhysicsStep30Bodies(benchmark::State& state) {
    Stage& s = TheStage();
    int64_t touches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t k = 0; k < s.units.size(); ++k) {
            Vector3 p = s.units[k]->Position();
            Vector3 ahead(std::sin(s.headings[k]), 0, std::cos(s.headings[k]));
            // The direction has length 1, so the edge test looks one unit ahead: at x = 19.5
            // heading along +x it sees 20.5 and turns the unit back.
            if (Physics::Raycast(p, ahead, 0.45f, kWalls) || std::abs(p.x + ahead.x) > 20 ||
                std::abs(p.z + ahead.z) > 20) {
                // About 120 degrees. Three turns make 6.3, slightly more than a full circle, so a
                // cornered unit does not keep retrying the same three directions.
                s.headings[k] += 2.1f;
            }
        }
        state.ResumeTiming();
        for (size_t k = 0; k < s.units.size(); ++k) {
            Rigidbody* body = s.units[k];
            Vector3 p = body->Position();
            // 0.04 per step of 0.02 seconds is a walking speed of 2 units a second.
            Vector3 next = p + Vector3(std::sin(s.headings[k]) * 0.04f, 0, std::cos(s.headings[k]) * 0.04f);
            body->Velocity(Vector3::Zero());
            body->AngularVelocity(Vector3::Zero());
            body->MovePosition(next);
        }
        s.world->Simulate(0.02f);
        s.world->DispatchCallbacks();
        touches += s.world->TouchingManifolds();
    }
    state.counters["broadphase_pairs"] = s.world->BroadphasePairCount();
    state.counters["touching_per_step"] = static_cast<double>(touches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep30Bodies)->Repetitions(5)->ReportAggregatesOnly(true);

// Our ray beside Bullet's own rayTest on the same rays.
std::optional<double> RaySpeedUp(const bench::Results& r) {
    // No value when either benchmark has no result, or when ours is not above zero and cannot be
    // divided by. With 0.4 us for ours and 1.6 us for Bullet the result is 4.
    auto ours = r.Microseconds("BM_RaycastOurs");
    auto bullet = r.Microseconds("BM_RaycastBulletRayTest");
    if (!ours || !bullet || *ours <= 0) return std::nullopt;
    return *bullet / *ours;
}

// Initialising this constant registers the budgets before main runs. The names must match the
// benchmark functions above, as results are looked up by them.
const bool kBudgets = bench::AddBudgets({
    bench::TimeAtMost("ray", "BM_RaycastOurs", 0.5, "us"),
    bench::Budget{"ray, Bullet's time over ours", "x", 3, true, RaySpeedUp},
    bench::TimeAtMost("37-ray view fan", "BM_ViewFan37", 20, "us"),
    bench::TimeAtMost("step of 30 moving bodies", "BM_PhysicsStep30Bodies", 150, "us"),
});

}  // namespace
