#pragma once

#include "engine/render/Mesh.h"

#include <memory>

class MeshExtensions {
public:
    /// A new mesh with the vertices, triangles (one list), first texture coordinates, normals, colours and
    /// tangents of originMesh; nothing else is copied.
    static std::shared_ptr<engine::Mesh> Copy(const engine::Mesh& originMesh);
};
