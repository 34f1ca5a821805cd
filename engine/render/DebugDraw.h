#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

/// The state that debug shapes are drawn with: a colour and a matrix applied to their points. Shapes
/// themselves are an editor aid with nothing to draw in a build of the game.
class DebugDraw {
public:
    static engine::Color Color();
    static void Color(const engine::Color& color);
    static Matrix4x4 Matrix();
    static void Matrix(const Matrix4x4& matrix);
};

}  // namespace engine
