/*
 * Rebuilds a mesh so that its triangles share no vertices, then moves the vertices up and down as
 * a sine wave. Wake does the rebuilding and keeps a copy of the vertices. Update rewrites their
 * heights from the time and the distance to the origin, then uploads them and renews the normals.
 * Without a mesh filter, mesh stays unset and Update does nothing.
 */
#include "components/Utilities/PolyWave.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace {

const bool kRegistered = engine::TypeBuilder<PolyWave, engine::Behaviour>(PolyWave::kTypeName)
                             .Field("waveHeight", &PolyWave::waveHeight)
                             .Field("waveFrequency", &PolyWave::waveFrequency)
                             .Field("waveLength", &PolyWave::waveLength)
                             .Field("waveOriginPosition", &PolyWave::waveOriginPosition)
                             .Done();

}  // namespace

void PolyWave::Wake() {
    // Squared once here so that Update can compare it with squared distances and needs no square
    // root: 0.75 becomes 0.5625.
    waveLength = waveLength * waveLength;
    auto* filter = GetSceneObject()->GetComponent<engine::MeshFilter>();
    if (!filter) {
        engine::Log::Warning(GetSceneObject()->Name() + ": PolyWave needs a mesh filter.");
        return;
    }
    engine::Mesh* own = filter->Mesh();
    own->MarkDynamic();

    // One vertex per triangle corner, so that no two triangles share a normal and each shades flat.
    const std::vector<int> corners = own->Triangles();
    // These may refer to the mesh's own storage, so Clear must wait until the loop has copied from
    // them.
    const std::vector<engine::Vector3>& shared = own->Vertices();
    const std::vector<engine::Vector2>& sharedUv = own->Uv();
    std::vector<engine::Vector3> unshared;
    std::vector<engine::Vector2> unsharedUv;
    std::vector<int> triangles;
    unshared.reserve(corners.size());
    triangles.reserve(corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        unshared.push_back(shared[static_cast<size_t>(corners[i])]);
        if (!sharedUv.empty()) unsharedUv.push_back(sharedUv[static_cast<size_t>(corners[i])]);
        // Corners are now numbered in order, so two triangles sharing an edge go from 4 vertices
        // to 6.
        triangles.push_back(static_cast<int>(i));
    }
    own->Clear();
    own->Vertices(unshared);
    if (!unsharedUv.empty()) own->Uv(std::move(unsharedUv));
    own->Triangles(std::move(triangles));
    own->RecalculateBounds();
    own->RecalculateNormals();
    // Update works on this copy, whose order must match the triangle indices just set.
    vertices = std::move(unshared);
    mesh.Reset(own);
}

void PolyWave::Update() {
    if (!mesh) return;
    const float t = engine::Time::TimeSinceStart();
    // The phase common to all vertices: at a frequency of 0.5 a full swing takes two seconds.
    const float base = t * pi2 * waveFrequency;
    for (auto& v : vertices) {
        const engine::Vector3 flat(v.x, 0.0f, v.z);
        const float d2 = (flat - waveOriginPosition).SqrMagnitude();
        // A zero spacing would divide by zero: every vertex then rides the same phase.
        const float ring = waveLength != 0.0f ? std::fmod(d2, waveLength) / waveLength : 0.0f;
        // With a squared spacing of 0.5625, a squared distance of 0.84375 leaves 0.28125, a ring
        // of 0.5, half a swing from the origin's phase. The height is replaced, so the mesh's
        // original y values are not kept.
        v.y = waveHeight * std::sin(base + pi2 * ring);
    }
    mesh->Vertices(vertices);
    mesh->RecalculateNormals();
}
