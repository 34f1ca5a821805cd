#include "foundation/Extensions/MeshExtensions.h"

std::shared_ptr<engine::Mesh> MeshExtensions::Copy(const engine::Mesh& originMesh) {
    auto mesh = std::make_shared<engine::Mesh>();
    // Vertices first: the mesh refuses attribute lists whose length does not match them.
    mesh->Vertices(originMesh.Vertices());
    mesh->Triangles(originMesh.Triangles());
    mesh->Uv(originMesh.Uv());
    mesh->Normals(originMesh.Normals());
    mesh->Colors(originMesh.Colors());
    mesh->Tangents(originMesh.Tangents());
    return mesh;
}
