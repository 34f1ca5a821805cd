#include "foundation/Extensions/TextureExtensions.h"

#include "engine/math/Color32.h"

#include <algorithm>
#include <vector>

namespace {

/// The placeholder picture as this engine's encoder writes it, so that the comparison follows the encoder.
const std::vector<uint8_t>& PlaceholderPng() {
    static const std::vector<uint8_t> bytes = [] {
        // Rows from the top; the texture's row 0 is the bottom one.
        constexpr const char* kRows[8] = {"WWRRRRWW", "WRRWWRRW", "WRRWWRRW", "WWWWRRWW",
                                          "WWWRRWWW", "WWWWWWWW", "WWWRRWWW", "WWWRRWWW"};
        engine::Texture2D picture(8, 8, engine::TextureFormat::RGB24, false);
        std::vector<engine::Color32> pixels(64);
        for (int row = 0; row < 8; ++row) {
            for (int x = 0; x < 8; ++x) {
                pixels[static_cast<size_t>(7 - row) * 8 + x] =
                    kRows[row][x] == 'R' ? engine::Color32(255, 0, 0, 255) : engine::Color32(255, 255, 255, 255);
            }
        }
        picture.SetPixels32(pixels);
        return picture.EncodeToPNG();
    }();
    return bytes;
}

}  // namespace

bool TextureExtensions::isBogus(const engine::Ptr<engine::Texture2D>& tex) {
    if (!tex || tex->IsDestroying()) return true;
    if (!tex->IsReadable()) return false;
    return Equivalent(tex->EncodeToPNG(), PlaceholderPng());
}

bool TextureExtensions::Equivalent(std::span<const uint8_t> bytes1, std::span<const uint8_t> bytes2) {
    return bytes1.size() == bytes2.size() && std::equal(bytes1.begin(), bytes1.end(), bytes2.begin());
}
