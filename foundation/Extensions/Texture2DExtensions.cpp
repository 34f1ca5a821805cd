/*
 * Makes sprites that span a texture's full width and height, from a plain reference or from a
 * shared pointer, where a null pointer throws.
 */
#include "foundation/Extensions/Texture2DExtensions.h"

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <stdexcept>
#include <utility>

namespace {

engine::Rect WholeTexture(const engine::Texture2D& tex) {
    return {0.0f, 0.0f, static_cast<float>(tex.Width()), static_cast<float>(tex.Height())};
}

}  // namespace

std::shared_ptr<engine::Sprite> Texture2DExtensions::ToSprite(engine::Texture2D& tex) {
    return engine::Sprite::Create(&tex, WholeTexture(tex), engine::Vector2(0.0f, 0.0f));
}

std::shared_ptr<engine::Sprite> Texture2DExtensions::ToSprite(std::shared_ptr<engine::Texture2D> tex) {
    if (!tex) throw std::invalid_argument("Texture2DExtensions.ToSprite: the texture is null");
    // Measured before the move: std::move may leave tex empty, and the rectangle needs its size.
    const engine::Rect rect = WholeTexture(*tex);
    return engine::Sprite::Create(std::move(tex), rect, engine::Vector2(0.0f, 0.0f));
}
