#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace Project::Game::Unit {

/// An officer's sight sector: its radius and angle drive the sight test, and it draws itself as a fan on
/// its object's mesh filter, cut short where walls stand. It sees from its object's place (the eye) but lies on
/// the drawable ground under it and ends at that ground's outline. The fan assumes the object turns only about
/// the vertical axis.
class ViewArea : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Unit.ViewArea")

public:
    float Radius() const { return _radius; }
    /// Full opening angle in degrees, centred on the object's forward.
    float Angle() const { return _angle; }
    int Quality() const { return _quality; }

    /// Rebuilds the fan: quality + 1 rays against the walls, each also cut at the ground's outline. Keeps the fan as
    /// it is when it would come out the same: the same place, heading and settings, no wall or ground changed and
    /// the mesh left as it was written.
    void UpdateMesh();
    void GenerateMesh(float radius, float angle, int quality);
    /// The fan's mesh; null before the first rebuild.
    engine::Mesh* Mesh() const;

    float _radius = 0.5f;
    float _angle = 360.0f;
    int _quality = 36;

private:
    /// What a fan is built from.
    struct FanInputs {
        engine::Vector3 center;
        float yaw = 0;
        float radius = 0;
        float angle = 0;
        int quality = 0;
        bool hitTriggers = false;
        uint64_t walls = 0;
        bool operator==(const FanInputs&) const = default;
    };

    std::vector<engine::Vector3> vertices_;
    std::vector<int> triangles_;
    FanInputs shown_;
    /// The mesh the fan was last written to and its version just after; null before the first rebuild.
    engine::Ptr<engine::Mesh> shownMesh_;
    uint64_t shownVersion_ = 0;
};

}  // namespace Project::Game::Unit
