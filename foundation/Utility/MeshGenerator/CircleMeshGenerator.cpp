/*
 * Computes the vertices and triangle indices of a disc or sector and stores them in the mesh
 * filter of the owning object. GenerateMesh checks the filter and the quality before it touches a
 * mesh, so a rejected call leaves the current one alone. The finished lists go either into the
 * mesh the filter already shares or into a new one.
 */
#include "foundation/Utility/MeshGenerator/CircleMeshGenerator.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace MyLib::Utility {

namespace {

// Registers the fields and the overload without parameters under their names; the cast picks that
// overload, since the bare name is ambiguous.
const bool kRegistered =
    engine::TypeBuilder<CircleMeshGenerator, engine::Behaviour>("MyLib.Utility.CircleMeshGenerator")
        .Field("_radius", &CircleMeshGenerator::_radius)
        .Field("_angle", &CircleMeshGenerator::_angle)
        .Field("_quality", &CircleMeshGenerator::_quality)
        .Method("GenerateMesh", static_cast<void (CircleMeshGenerator::*)()>(&CircleMeshGenerator::GenerateMesh))
        .Done();

}  // namespace

// The arguments are stored before they are checked, so they stay in the fields even when the
// rebuild is refused.
void CircleMeshGenerator::GenerateMesh(float radius, float angle, int quality) {
    _radius = radius;
    _angle = angle;
    _quality = quality;
    GenerateMesh();
}

void CircleMeshGenerator::GenerateMesh() {
    engine::SceneObject* owner = GetSceneObject();
    auto* filter = owner ? owner->GetComponent<engine::MeshFilter>() : nullptr;
    if (!filter) {
        engine::Log::Error("CircleMeshGenerator '" + (owner ? owner->Path() : std::string()) +
                           "': the object has no mesh filter; no disc is built");
        return;
    }
    // The quality divides the angle below, so zero must not get past this point.
    if (_quality < 1) {
        engine::Log::Error("CircleMeshGenerator '" + owner->Path() + "': quality " + std::to_string(_quality) +
                           " must be at least 1; the mesh is left as it was");
        return;
    }

    std::vector<engine::Vector3> vertices;
    // One centre vertex plus quality + 1 rim vertices, because both ends of the arc are stored,
    // even for a full circle where they coincide.
    vertices.reserve(static_cast<size_t>(_quality) + 2);
    vertices.push_back(engine::Vector3::Zero());
    const float step = _angle / static_cast<float>(_quality);
    for (int k = 0; k <= _quality; ++k) {
        // Half the angle is subtracted to centre the sector on +z: 180 degrees with quality 4
        // gives rim angles of -90, -45, 0, 45 and 90.
        const float theta = (step * static_cast<float>(k) - _angle / 2.0f) * engine::Mathf::Deg2Rad;
        vertices.emplace_back(_radius * std::sin(theta), 0.0f, _radius * std::cos(theta));
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(_quality) * 3);
    // Vertex 0 is the centre and the rim starts at 1, so the last triangle ends at quality + 1,
    // the last vertex.
    for (int k = 1; k <= _quality; ++k) triangles.insert(triangles.end(), {0, k, k + 1});

    engine::Mesh* mesh = filter->SharedMesh();
    if (mesh) {
        // The existing mesh object is refilled rather than replaced, so whatever else shares it
        // gets the new shape too.
        mesh->Clear();
        mesh->Vertices(std::move(vertices));
        mesh->Triangles(std::move(triangles));
        mesh->RecalculateNormals();
        filter->SharedMesh(mesh);
    } else {
        auto created = std::make_shared<engine::Mesh>();
        created->Name(owner->Name() + " Circle");
        created->Vertices(std::move(vertices));
        created->Triangles(std::move(triangles));
        created->RecalculateNormals();
        // The filter keeps the mesh it was given alive.
        filter->SharedMesh(std::move(created));
    }
}

}  // namespace MyLib::Utility
