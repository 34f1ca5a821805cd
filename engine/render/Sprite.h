#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture with a pivot, drawn by sprite renderers and UI images.
class Sprite final : public Object {
public:
    /// rect in texture pixels; pivot relative to the rectangle ((0, 0) bottom-left, (0.5, 0.5) centre).
    static std::shared_ptr<Sprite> Create(Texture2D* texture, const engine::Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit = 100.0f);
    /// Also keeps the texture alive while the sprite lives.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const engine::Rect& rect,
                                          const Vector2& pivot, float pixelsPerUnit = 100.0f);

    Texture2D* Texture() const { return texture_.Get(); }
    /// In texture pixels.
    engine::Rect Rect() const { return rect_; }
    /// In pixels from the rectangle's bottom-left corner.
    Vector2 Pivot() const { return pivotPixels_; }
    /// In local units, around the pivot.
    engine::Bounds Bounds() const;
    /// Texture coordinates of the rectangle: (uMin, vMin, uMax, vMax).
    Vector4 Uv() const;

    Sprite() = default;

private:
    Ptr<Texture2D> texture_;
    std::shared_ptr<Texture2D> keepAlive_;
    engine::Rect rect_;
    Vector2 pivotPixels_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
