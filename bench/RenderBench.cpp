// CPU time of submitting one frame of a stage-sized scene: 40 opaque units and props in four materials, 20
// transparent sight fans whose meshes are rebuilt every frame, one camera, one light.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

// Measures the CPU cost of rebuilding the fan meshes and submitting one frame, on an offscreen GL
// backend or a null one. SubmitFrame chooses the backend first, because building the stage already
// runs a whole engine frame on it. Each timed pass then rebuilds the fans and renders, and waiting
// for the picture is kept out of the timing. The stage is destroyed before the backend is switched
// back to null.
struct Stage {
    Engine engine;
    std::vector<std::shared_ptr<Mesh>> fans;
    std::vector<std::shared_ptr<Material>> materials;
    float phase = 0;

    Stage(int opaque, int transparent) {
        engine.Scenes().CreateScene("Bench");
        auto* cam = SceneObject::Create("Camera");
        cam->GetTransform().Position({0, 12, -10});
        cam->GetTransform().LookAt({0, 0, 0});
        cam->AddComponent<Camera>()->ClearFlags(CameraClear::SolidColor);
        auto* sun = SceneObject::Create("Sun");
        sun->GetTransform().EulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        auto capsule = Mesh::CreatePrimitive(PrimitiveType::Capsule);
        auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
        // Units of one kind share their material, as instances of one template do.
        for (int k = 0; k < 4; ++k) {
            auto m = std::make_shared<Material>("Standard");
            m->SetColor(Color(0.2f + 0.2f * k, 0.5f, 0.7f));
            materials.push_back(m);
        }
        for (int i = 0; i < opaque; ++i) {
            // Material goes by i % 4 and mesh by i % 2, so materials 0 and 2 appear only on cubes
            // and 1 and 3 only on capsules: four pairings of mesh and material, not eight.
            Material* m = materials[static_cast<size_t>(i % 4)].get();
            auto* o = SceneObject::Create("Unit " + std::to_string(i));
            // Rows of eight, with integer division picking the row: unit 39 stands at x = 3, z =
            // 2.
            o->GetTransform().Position({static_cast<float>(i % 8) - 4.0f, 0.5f, static_cast<float>(i / 8) - 2.0f});
            o->AddComponent<MeshFilter>()->SharedMesh(i % 2 ? capsule : cube);
            o->AddComponent<MeshRenderer>()->SharedMaterial(m);
        }
        auto fanMaterial = std::make_shared<Material>("Unlit/Transparent");
        fanMaterial->SetColor(Color(1, 1, 0, 0.4f));
        materials.push_back(fanMaterial);
        for (int i = 0; i < transparent; ++i) {
            auto mesh = std::make_shared<Mesh>();
            mesh->MarkDynamic();
            // The list keeps the mesh alive past this loop and lets RebuildFans reach it; the
            // filter below is handed a bare pointer.
            fans.push_back(mesh);
            auto* o = SceneObject::Create("View " + std::to_string(i));
            o->GetTransform().Position({static_cast<float>(i % 5) * 2 - 4.0f, 0.02f, static_cast<float>(i / 5) - 2.0f});
            o->AddComponent<MeshFilter>()->SharedMesh(mesh.get());
            o->AddComponent<MeshRenderer>()->SharedMaterial(fanMaterial.get());
        }
        // The fans are still empty here, so they are filled before the first frame. That frame
        // runs in the constructor, which keeps first-use work out of the timed loop.
        RebuildFans();
        engine.Frame(1.0f / 60.0f);
    }

    // The sight fans: 36 triangles each, rebuilt like a wall-clipped view every frame.
    void RebuildFans() {
        // Moving the phase on changes the rim at every call, so no two successive frames upload
        // the same vertices. All fans of one call share the same shape.
        phase += 0.05f;
        const int quality = 36;
        std::vector<Vector3> v;
        std::vector<int> t;
        for (auto& mesh : fans) {
            // Vertex 0 is the fan's tip at the local origin. The two buffers are reused from fan
            // to fan, which saves allocating them for each mesh.
            v.assign(1, Vector3());
            t.clear();
            // Inclusive bound: 36 slices need 37 rim points, which take indices 1 to 37. The
            // radius swings between 1.7 and 2.3.
            for (int k = 0; k <= quality; ++k) {
                float a = (90.0f / quality * k - 45.0f) * 0.0174533f;
                float r = 2.0f + 0.3f * std::sin(phase + k);
                v.emplace_back(r * std::sin(a), 0.0f, r * std::cos(a));
            }
            // Each triangle joins the tip to two neighbouring rim points; the last is {0, 36, 37},
            // the final vertex.
            for (int k = 1; k <= quality; ++k) t.insert(t.end(), {0, k, k + 1});
            // The order matters: old data goes first, vertices come before the triangles that
            // index them, and normals last, as they are computed from both.
            mesh->Clear();
            mesh->Vertices(v);
            mesh->Triangles(t);
            mesh->RecalculateNormals();
        }
    }
};

void SubmitFrame(benchmark::State& state, bool offscreen) {
    if (offscreen) {
        std::string error;
        // Without offscreen GL the benchmark is reported as skipped with the reason, and no stage
        // is built.
        if (!Graphics::UseOffscreen(540, 960, &error)) {
            state.SkipWithError(("offscreen GL unavailable: " + error).c_str());
            return;
        }
    } else {
        Graphics::UseNull(540, 960);
    }
    {
        Stage stage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        auto& pipeline = RenderPipeline::Get();
        for (auto _ : state) {
            // Only these two calls are timed, so game logic and physics have no part in the
            // result.
            stage.RebuildFans();
            pipeline.RenderFrame();
            state.PauseTiming();
            // Waits for the GPU outside the timing, so that each frame's submission starts from an idle queue.
            auto shot = Graphics::Backend() == GraphicsBackend::Offscreen;
            if (shot) Graphics::Present();
            state.ResumeTiming();
        }
        // The count from the last frame rendered, read while the stage still exists.
        state.counters["draws"] = pipeline.LastStats().drawCalls;
    }
    Graphics::UseNull();
}

void BM_SubmitStageFrame_Offscreen(benchmark::State& state) { SubmitFrame(state, true); }
void BM_SubmitStageFrame_Null(benchmark::State& state) { SubmitFrame(state, false); }

// Arguments: opaque objects, transparent fans. {40, 20} is the stage; the others show where the time goes.
BENCHMARK(BM_SubmitStageFrame_Offscreen)
    ->Args({40, 20})
    ->Args({0, 0})
    ->Args({40, 0})
    ->Args({0, 20})
    ->Unit(benchmark::kMicrosecond);
// Only the full stage runs on the null backend; set beside the offscreen {40, 20} row, it shows
// how much of the time the GL backend adds.
BENCHMARK(BM_SubmitStageFrame_Null)->Args({40, 20})->Unit(benchmark::kMicrosecond);

}  // namespace
