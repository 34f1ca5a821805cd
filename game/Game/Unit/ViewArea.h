#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace Project::Game::Unit {

/// An officer's sight sector: its radius and angle drive the sight test, and it draws itself as a fan on
/// its object's mesh filter, cut short where walls stand. The fan assumes the object turns only about the
/// vertical axis.
class ViewArea : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Unit.ViewArea")

public:
    float Radius() const { return _radius; }
    /// Full opening angle in degrees, centred on the object's forward.
    float Angle() const { return _angle; }
    int Quality() const { return _quality; }

    /// Rebuilds the fan: quality + 1 rays against the walls.
    void UpdateMesh();
    void GenerateMesh(float radius, float angle, int quality);
    /// The fan's mesh; null before the first rebuild.
    engine::Mesh* Mesh() const;

    float _radius = 0.5f;
    float _angle = 360.0f;
    int _quality = 36;

private:
    std::vector<engine::Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace Project::Game::Unit
