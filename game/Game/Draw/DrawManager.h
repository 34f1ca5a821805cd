#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Physics.h"

namespace engine {
class Template;
}

namespace Project::Game::Unit {
class PlayerUnit;
}

namespace Project::Game::Draw {

class DrawLine;

/// Turns finger strokes on the ground into prisoners' paths: finds the prisoner whose start marker a press
/// hits, opens a stroke for it, extends the stroke on drag, ends it at a wall or on release and hands the
/// path to the prisoner. Each prisoner gets one line on its first stroke, kept and reused for the scene.
class DrawManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("Project.Game.Draw.DrawManager")

public:
    /// The least distance between consecutive stroke points.
    static constexpr float DrawUpdateDistance = 0.1f;
    /// Radius of the wall probe, and its height above the stroke point.
    static constexpr float WallCheckRadius = 0.1f;
    static constexpr float WallCheckHeight = 0.2f;

    /// No stroke open.
    void Initialize();
    /// False while a stroke is open; otherwise whether the press hits a marker that has a prisoner, which
    /// becomes the drawing prisoner.
    bool CheckTouchDrawUnit(const engine::Vector2& screenPoint);
    /// The ray from the game's main camera through the screen point, unlimited, against the mask.
    std::optional<engine::RaycastHit> Raycast(const engine::Vector2& screenPoint, uint32_t layerMask) const;
    /// Opens a stroke for the drawing prisoner, starting at its position. False (with an error) when the
    /// prisoner has no line and none can be made.
    bool StartDraw(const engine::Vector2& screenPoint);
    /// Extends the open stroke; a point next to a wall completes it instead.
    void Drawing(const engine::Vector2& screenPoint);
    /// Release: adds the point when it lies over the drawing area, then completes the stroke.
    void EndDraw(const engine::Vector2& screenPoint);
    /// Hands the line's path to its prisoner and closes the stroke.
    void CompleteDraw();
    void HideLines();
    /// Shows again the lines that the goal hid.
    void ShowLines();
    /// Clears the prisoner's line if it has one.
    void ClearLine(Unit::PlayerUnit* unit);

    bool IsDrawing() const { return _isDrawing; }
    Unit::PlayerUnit* DrawingUnit() const { return _drawingUnit.Get(); }
    /// The prisoner's line; null before its first stroke.
    DrawLine* GetLine(const Unit::PlayerUnit* unit) const;

    engine::Ptr<engine::Template> _drawLineTemplate;

private:
    std::vector<std::pair<engine::Ptr<Unit::PlayerUnit>, engine::Ptr<DrawLine>>> _drawLines;
    bool _isDrawing = false;
    engine::Ptr<Unit::PlayerUnit> _drawingUnit;
    engine::Ptr<DrawLine> _drawingLine;
};

}  // namespace Project::Game::Draw
