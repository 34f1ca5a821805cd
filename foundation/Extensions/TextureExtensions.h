#pragma once

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <span>

class TextureExtensions {
public:
    /// True for a missing or destroyed texture, and for one that holds exactly the picture a failed image
    /// load leaves (a red question mark on white, 8 x 8 RGB), compared as PNG bytes. A texture whose pixels
    /// cannot be read is not recognised.
    static bool isBogus(const engine::Ptr<engine::Texture2D>& tex);
    /// Same length and equal bytes at every index.
    static bool Equivalent(std::span<const uint8_t> bytes1, std::span<const uint8_t> bytes2);
};
