/*
 * Builds sprites from a rectangle of a texture and derives their local bounds and texture
 * coordinates. Create checks its input, logs the reason and returns null on bad values, so the
 * later divisions can rely on a positive scale.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(Texture2D* texture, const engine::Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture");
        return nullptr;
    }
    // A rectangle may touch the texture's edges, so one covering the whole texture passes.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.XMax() > static_cast<float>(texture->Width()) || rect.YMax() > static_cast<float>(texture->Height())) {
        Log::Error("Sprite.Create: the rectangle lies outside the texture '" + texture->Name() + "'");
        return nullptr;
    }
    if (pixelsPerUnit <= 0) {
        Log::Error("Sprite.Create: pixels per unit must be positive");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->Name(texture->Name());
    s->texture_.Reset(texture);
    s->rect_ = rect;
    // The pivot is stored in pixels: (0.5, 0.5) on a 64 by 32 rectangle becomes (32, 16).
    s->pivotPixels_ = Vector2(pivot.x * rect.width, pivot.y * rect.height);
    s->pixelsPerUnit_ = pixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const engine::Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    auto s = Create(texture.get(), rect, pivot, pixelsPerUnit);
    // Ownership is taken only when the sprite was made.
    if (s) s->keepAlive_ = std::move(texture);
    return s;
}

Bounds Sprite::Bounds() const {
    Vector2 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_);
    // A centred pivot on 200 by 100 pixels at 100 per unit gives corners (-1, -0.5) and (1, 0.5).
    Vector2 min = -pivotPixels_ / pixelsPerUnit_;
    engine::Bounds b;
    b.SetMinMax(Vector3(min.x, min.y, 0), Vector3(min.x + size.x, min.y + size.y, 0));
    return b;
}

Vector4 Sprite::Uv() const {
    Texture2D* t = texture_.Get();
    // Without a texture the full range is returned.
    if (!t) return {0, 0, 1, 1};
    float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    return {rect_.x / w, rect_.y / h, rect_.XMax() / w, rect_.YMax() / h};
}

}  // namespace engine
