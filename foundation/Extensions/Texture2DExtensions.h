#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <memory>

class Texture2DExtensions {
public:
    /// A sprite over the whole texture with its pivot at the bottom-left corner.
    static std::shared_ptr<engine::Sprite> ToSprite(engine::Texture2D& tex);
    /// The same, keeping the texture alive as long as the sprite.
    static std::shared_ptr<engine::Sprite> ToSprite(std::shared_ptr<engine::Texture2D> tex);
};
