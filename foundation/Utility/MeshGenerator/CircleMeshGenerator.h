#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace MyLib::Utility {

/// Builds a flat disc, or a sector of one centred on local +z, as a triangle fan in the local ground plane,
/// into the mesh filter of its own object (which must have one). Faces up (+y).
class CircleMeshGenerator : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Utility.CircleMeshGenerator")

public:
    float Radius() const { return _radius; }
    float Angle() const { return _angle; }

    /// Rebuilds from the fields. A quality below 1 builds nothing and logs an error.
    void GenerateMesh();
    void GenerateMesh(float radius, float angle, int quality);

    float _radius = 0.5f;
    /// Opening angle of the sector in degrees.
    float _angle = 360.0f;
    /// Number of fan triangles.
    int _quality = 36;
};

}  // namespace MyLib::Utility
