#pragma once

namespace MyLib::Utility {

/// The kind of asset to load by address.
enum class ResourceType {
    Sprite = 0,
    SpriteAtlas = 1,
    Texture = 10,
    Template = 20,
    Material = 30,
    AudioClip = 40,
};

}  // namespace MyLib::Utility
