/*
 * Arranges the active children of an object in equal cells by writing their anchors, size and
 * position. A group registers with the UI system when attached and leaves it when destroyed; its
 * setters also call SetLayout directly. SetLayout gathers the children, settles the column and row
 * counts, then turns each child's index into a cell and the cell into an anchored position.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiSystem.h"

namespace engine {

GridLayoutGroup::~GridLayoutGroup() {
    if (auto* ui = detail::UiSystem::GetIfAny()) ui->Remove(this);
}

void GridLayoutGroup::OnAttached() { detail::UiSystem::Get().Add(this); }

void GridLayoutGroup::CellSize(const Vector2& size) {
    _cellSize = size;
    SetLayout();
}

void GridLayoutGroup::Spacing(const Vector2& spacing) {
    _spacing = spacing;
    SetLayout();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    _constraint = constraint;
    SetLayout();
}

void GridLayoutGroup::ConstraintCount(int count) {
    // Kept at 1 or more because the count becomes a divisor in SetLayout, which clamps again since
    // the field itself is public.
    _constraintCount = std::max(1, count);
    SetLayout();
}

void GridLayoutGroup::SetLayout() {
    SceneObject* o = GetSceneObject();
    auto* self = o ? dynamic_cast<RectTransform*>(&o->GetTransform()) : nullptr;
    if (!self || !IsActiveAndEnabled()) return;
    std::vector<RectTransform*> children;
    for (int i = 0; i < o->ChildCount(); ++i) {
        SceneObject* c = o->Child(i);
        // Inactive children take no cell, so the ones after them move up.
        if (!c->ActiveSelf()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(&c->GetTransform())) children.push_back(rt);
    }
    if (children.empty()) return;
    const Rect rect = self->Rect();
    const int n = static_cast<int>(children.size());
    const float innerW = rect.width - static_cast<float>(_padding.left + _padding.right);
    const float innerH = rect.height - static_cast<float>(_padding.top + _padding.bottom);
    auto fitting = [](float space, float cell, float gap) {
        // n cells need n * cell + (n - 1) * gap, so adding one gap to the space makes this a plain
        // division. A width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small
        // extra keeps rounding from losing a cell that fits exactly; a step of 0 or less gives 1
        // instead of a bad division.
        return cell + gap > 0 ? std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap)))) : 1;
    };
    int columns = 1, rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, _constraintCount);
        // Division rounded up: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = std::max(1, _constraintCount);
        columns = (n + rows - 1) / rows;
    } else {
        columns = fitting(innerW, _cellSize.x, _spacing.x);
        rows = fitting(innerH, _cellSize.y, _spacing.y);
    }
    const bool horizontalFirst = _startAxis == Axis::Horizontal;
    // Only the count along the start axis comes from the space. The other follows from the number
    // of children, so all of them get a cell even when they overflow the rectangle.
    if (horizontalFirst && _constraint == Constraint::Flexible) rows = (n + columns - 1) / columns;
    if (!horizontalFirst && _constraint == Constraint::Flexible) columns = (n + rows - 1) / rows;
    const int corner = static_cast<int>(_startCorner);
    // Depends on the order of the Corner values: odd ones are on the right, and 2 and 3 are at the
    // bottom.
    const bool fromRight = corner % 2 == 1, fromBottom = corner / 2 == 1;
    for (int i = 0; i < n; ++i) {
        int col = horizontalFirst ? i % columns : i / rows;
        int row = horizontalFirst ? i / columns : i % rows;
        // Mirrors the index within the grid: with 3 columns, column 0 becomes column 2.
        if (fromRight) col = columns - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        RectTransform* c = children[static_cast<size_t>(i)];
        const float left = static_cast<float>(_padding.left) + static_cast<float>(col) * (_cellSize.x + _spacing.x);
        const float top = static_cast<float>(_padding.top) + static_cast<float>(row) * (_cellSize.y + _spacing.y);
        const Vector2 pivot = c->Pivot();
        // Measured from the parent's upper-left corner with y pointing up, hence the negative top.
        // A cell of 100 x 100 at left 110 and top 0, with a centred pivot, gives (160, -50).
        const Vector2 anchored{left + _cellSize.x * pivot.x, -top - _cellSize.y * (1 - pivot.y)};
        // Both anchors sit on one point, which makes SizeDelta the child's actual size. Values are
        // written only when they differ, so repeating the layout on a settled grid changes
        // nothing.
        if (!Vector2::Equals(c->AnchorMin(), {0, 1})) c->AnchorMin({0, 1});
        if (!Vector2::Equals(c->AnchorMax(), {0, 1})) c->AnchorMax({0, 1});
        if (!Vector2::Equals(c->SizeDelta(), _cellSize)) c->SizeDelta(_cellSize);
        if (!Vector2::Equals(c->AnchoredPosition(), anchored)) c->AnchoredPosition(anchored);
    }
}

}  // namespace engine
