#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace engine::detail {

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    /// Bottom row first, like texture pixels.
    std::vector<Color32> pixels;
};

/// False (and `error` filled) for anything that is not a readable PNG.
bool DecodePng(std::span<const uint8_t> bytes, DecodedImage& out, std::string& error);

/// channels: 1 grey, 3 RGB, 4 RGBA. Pixels are bottom row first; only IHDR, IDAT and IEND are written.
std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<Color32>& pixels);

}  // namespace engine::detail
