/*
 * Builds a rectangle from four vertices and two triangles that share a diagonal.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                           const Color& color) {
    // Taken before the vertices go in: with 8 present, the triangles are 8, 9, 10 and 10, 11, 8.
    const int first = CurrentVertCount();
    AddVert({min.x, min.y, 0}, color, {uvMin.x, uvMin.y});
    AddVert({min.x, max.y, 0}, color, {uvMin.x, uvMax.y});
    AddVert({max.x, max.y, 0}, color, {uvMax.x, uvMax.y});
    AddVert({max.x, min.y, 0}, color, {uvMax.x, uvMin.y});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

}  // namespace engine
