#pragma once

#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/spline/SplineContainer.h"
#include "engine/tween/Sequence.h"
#include "game/Game/Draw/SplinePlaneMesh.h"
#include "game/Game/Unit/RivalUnit.h"

namespace Project::Game::Unit {

/// An officer that stays on its spot and turns its gaze from its start facing to the swing angle (and back,
/// when looping), pausing before each turn. Two ground ribbons show the parts of the swing range the sector
/// does not cover at the moment. Its move speed is the turning speed in degrees per second.
class RivalUnitSwing : public RivalUnit {
    ENGINE_TYPE_NAME("Project.Game.Unit.RivalUnitSwing")

public:
    /// Knots of the swept arcs lie this many degrees apart.
    static constexpr float ArcStep = 20.0f;

    RivalUnitSwing();
    ~RivalUnitSwing() override;

    /// The current swing angle in degrees, relative to the start facing.
    float SwingAngle() const { return _angle; }
    bool IsReturn() const { return _isReturn; }

    void Initialize() override;
    void UpdatePhysics() override;
    void Reset() override;
    void StartMove() override;
    void Found(UnitBase& unit) override;
    void Grab(UnitBase& unit) override;
    void Strike(UnitBase& unit) override;

    /// Starts one turn: the pause, then the turn to the far end or back to the start.
    void Swing();
    void UpdateSwingArea();
    static void AddSplinePoint(engine::Spline& spline, float angle, float distance);

    std::vector<engine::Ptr<engine::SplineContainer>> _swingAreaSplines;
    std::vector<engine::Ptr<SplinePlaneMesh>> _splineMeshes;
    float _swingAngle = 90.0f;
    float _idleDuration = 0.0f;
    bool _isLoop = false;
    bool _isReturn = false;
    float _angle = 0.0f;

private:
    void ApplySwingAngle(float angle);
    void StopSwing();
    void SetRibbonShown(size_t index, bool shown);
    void ResetContainerRotations();

    engine::Sequence _sequence;
};

}  // namespace Project::Game::Unit
