#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
}

namespace Project::Game::Unit {
class PlayerUnit;
}

namespace Project::Game::Draw {

/// The pulsing marker on a prisoner where a stroke begins. Every shown marker pulses in phase with one base
/// marker of the scene.
class DrawStartPoint : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Draw.DrawStartPoint")

public:
    /// Keeps both, moves onto the prisoner and shows the marker.
    void Initialize(DrawStartPoint* basePoint, Unit::PlayerUnit* unit);
    /// Shows or hides the marker; when shown it restarts its pulse at the base marker's phase.
    void SetActive(bool value);
    void StartDraw();
    void EndDraw();
    /// Normalised time of the current state on layer 0; 0 without an animator.
    float GetAnimationTime() const;
    void SetAnimationTime(float time);

    engine::Ptr<engine::Animator> _animator;
    /// The prisoner this marker belongs to.
    engine::Ptr<Unit::PlayerUnit> Unit;
    engine::Ptr<DrawStartPoint> _basePoint;
};

}  // namespace Project::Game::Draw
