/*
 * Measures a frame of the unit simulation with walking prisoners, searching officers and walls.
 * The stage constructor builds the world, initialises it, starts the units and lets it settle; the
 * benchmark then times engine frames and checks that the prisoners were still walking at the end.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "game/Testing/UnitWorld.h"

namespace {

using engine::Vector3;
using namespace unit_test;

/// 3 walking prisoners and 10 searching officers (4 of them swinging), fans of 37 rays, a few walls; the
/// prisoners stay out of sight so that every officer keeps searching.
struct Stage {
    UnitWorld world;
    // Prisoners receive the addresses of these elements, so the stage must stay in place while
    // they walk.
    PathManager path[3];

    Stage() {
        for (int i = 0; i < 3; ++i) {
            PlayerUnit* p = world.AddPrisoner("P" + std::to_string(i), Vector3(-20.0f + i * 2.0f, 0, -20));
            path[i].AddPosition(Vector3(-20.0f + i * 2.0f, 0, -20));
            path[i].AddPosition(Vector3(-20.0f + i * 2.0f, 0, 1000));
            // So slow against a path 1,020 units long that no prisoner reaches its end during the
            // run.
            p->MoveSpeed(0.001f);
        }
        for (int i = 0; i < 10; ++i) {
            const Vector3 at(-8.0f + i * 2.0f, 0, 5);
            RivalUnit* officer = nullptr;
            if (i < 4) {
                auto* swing = world.Officer<RivalUnitSwing>("S" + std::to_string(i), at, 3.0f, 60.0f);
                swing->_isLoop = true;
                swing->MoveSpeed(30.0f);
                for (int k = 0; k < 2; ++k) {
                    engine::SceneObject* o = engine::SceneObject::Create("Arc", world.scene);
                    o->GetTransform().SetParent(swing->GetTransform(), false);
                    auto* container = o->AddComponent<engine::SplineContainer>();
                    auto* mesh = o->AddComponent<SplinePlaneMesh>();
                    mesh->SplineContainer(container);
                    // The two lists are filled together, so an arc's spline and its mesh share an
                    // index.
                    swing->_swingAreaSplines.emplace_back(container);
                    swing->_splineMeshes.emplace_back(mesh);
                }
                officer = swing;
            } else {
                officer = world.AddOfficer("R" + std::to_string(i), at, 3.0f, 90.0f);
            }
            officer->ViewArea()->_quality = 36;
        }
        // Walls stand at x = -10, -6, -2, 2, 6 and 10, two units beyond the officers' row in z.
        for (int i = 0; i < 6; ++i) world.AddWall(Vector3(-10.0f + i * 4.0f, 1, 7), Vector3(1, 2, 0.3f));
        world.Init();
        int i = 0;
        for (PlayerUnit* p : world.stage->PlayerUnits()) {
            // The path is set before the move starts. The index relies on there being no more than
            // three player units.
            p->SetPath(&path[i++]);
            p->StartMove();
        }
        for (RivalUnit* r : world.stage->RivalUnits()) r->StartMove();
        world.Steps(5);
    }
};

void BM_UnitsPhysicsStep(benchmark::State& state) {
    auto stage = std::make_unique<Stage>();
    for (auto _ : state) stage->world.engine.RunFrame();
    // Checked after the timing, since a halted prisoner would make the measured frame cheaper.
    for (PlayerUnit* p : stage->world.stage->PlayerUnits()) {
        if (p->State() != UnitState::Move) state.SkipWithError("a prisoner stopped walking");
    }
}
BENCHMARK(BM_UnitsPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
