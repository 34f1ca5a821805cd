#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineContainer.h"
#include "game/Game/Draw/SplineFloatData.h"

namespace Project::Game::Unit {

/// Lofts a flat ribbon along every spline of a container into one mesh, shown by the mesh filter of its
/// object: the road of a drawn line, the swept arcs of a swinging officer's gaze. Owners change the splines
/// and ask for a rebuild; rebuilds are whole and reuse the work buffers.
class SplinePlaneMesh : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Unit.SplinePlaneMesh")

public:
    SplinePlaneMesh();
    ~SplinePlaneMesh() override;

    /// The container on the field; when unset, the one on this object (taken once found).
    engine::SplineContainer* SplineContainer();
    void SplineContainer(engine::SplineContainer* container);
    /// The generated mesh, made on first use and owned by this component.
    engine::Mesh* Mesh();
    /// Uses a mesh owned elsewhere; the owned one (if any) is released.
    void Mesh(engine::Mesh* mesh);
    /// Segments per unit of spline length, clamped to [1, 10].
    int SegmentsPerMeter() const;
    /// The half-width data, one per spline by index; reading turns every default value of 0 into 1.
    std::vector<SplineFloatData>& Widths();
    /// The container's splines; empty (and a logged error) without a container.
    std::span<const engine::Spline> Splines();

    /// Rebuilds the mesh from every spline and hands it to the object's mesh filter.
    void GenerateAllMeshes();
    /// Appends one spline's ribbon to the work buffers; splines under 2 knots or 0.001 long add nothing.
    void GenerateMesh(const engine::Spline* spline, int widthDataIndex);

    void OnAttached() override;

    engine::Ptr<engine::SplineContainer> _splineContainer;
    engine::Ptr<engine::Mesh> _mesh;
    int _segmentsPerMeter = 1;
    float _textureScale = 1.0f;
    std::vector<SplineFloatData> _widths;

protected:
    /// Forgets the current mesh; an owned one is destroyed.
    void ReleaseMesh();
    bool HasWidth(const SplineFloatData& data) const;

private:
    float HalfWidth(int widthDataIndex, float t) const;
    float MainSplineLength() const;

    std::shared_ptr<engine::Mesh> ownedMesh_;
    std::vector<engine::Vector3> _positions;
    std::vector<engine::Vector3> _normals;
    std::vector<engine::Vector2> _textures;
    std::vector<int> _indices;
};

}  // namespace Project::Game::Unit
