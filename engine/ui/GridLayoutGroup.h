#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

/// Space kept free inside a layout group's rectangle, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// Lays the active children of its object out in a grid of equal cells, row by row from the top left (or
/// column by column), as many per row as fit unless a fixed count is set.
class GridLayoutGroup : public Behaviour {
    ENGINE_TYPE_NAME("Engine.GridLayoutGroup")
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cellSize; }
    void CellSize(const Vector2& size);
    Vector2 Spacing() const { return _spacing; }
    void Spacing(const Vector2& spacing);
    void SetConstraint(Constraint constraint);
    int ConstraintCount() const { return _constraintCount; }
    void ConstraintCount(int count);

    /// Places the children now (the canvas also does it before each frame's events and drawing).
    void SetLayout();

    ~GridLayoutGroup() override;
    void OnAttached() override;

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    RectOffset _padding;
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
