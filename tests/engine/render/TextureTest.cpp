/*
 * Checks how textures store pixels, how they pass through PNG and back, and how sprites derive
 * their geometry from a texture rectangle. No engine is started; where an error is expected, a
 * LogCapture is created just before the call and its count is compared afterwards.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Lists the chunk types of a PNG in order. It skips the 8-byte signature, then steps over each
// chunk's big-endian length (4), type (4), data and checksum (4). IHDR has 13 data bytes, so the
// second chunk starts at 8 + 12 + 13 = 33.
std::vector<std::string> Chunks(const std::vector<uint8_t>& png) {
    std::vector<std::string> out;
    size_t at = 8;
    while (at + 8 <= png.size()) {
        uint32_t len = (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        out.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        at += 12 + len;
    }
    return out;
}

// Pixels run row by row from the bottom, so (2, 1) in a texture 3 wide is index 1 * 3 + 2 = 5.
// Alpha 0.5 is 127.5 of 255 and is expected as 128.
TEST(TextureTest, Pixels_StartAtTheBottomLeft_AndFollowTheFormat) {
    Texture2D t(3, 2, TextureFormat::RGBA32, false);
    t.SetPixel(0, 0, Color(1, 0, 0, 0.5f));
    t.SetPixel(2, 1, Color(0, 0, 1, 1));
    t.SetPixel(5, 5, Color::Green());  // outside: ignored
    EXPECT_TRUE(Color::Equals(t.GetPixels()[0], Color32(255, 0, 0, 128).ToColor()));
    EXPECT_TRUE(Color::Equals(t.GetPixels()[5], Color::Blue()));
    Texture2D rgb(1, 1, TextureFormat::RGB24, false);
    rgb.SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 0.1f));
    EXPECT_EQ(rgb.GetPixel(0, 0).a, 1.0f) << "RGB24 has no alpha";
    LogCapture log;
    // Five colours do not fill 3 * 2 = 6 pixels: the call logs one error and the old pixels stay.
    t.SetPixels(std::vector<Color>(5));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(Color::Equals(t.GetPixel(2, 1), Color::Blue()));
}

TEST(TextureTest, Png_RoundTrip_KeepsPixelsRowsAndFormat) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        Texture2D t(5, 3, format, false);
        for (int y = 0; y < 3; ++y) {
            // Red changes with x and green with y, so each pixel is unique and a swapped row or
            // column would show. The values stay within a byte: at most 4 * 50 = 200 and 2 * 100 =
            // 200.
            for (int x = 0; x < 5; ++x) t.SetPixel(x, y, Color32(x * 50, y * 100, 7, 200 - x).ToColor());
        }
        auto png = t.EncodeToPNG();
        EXPECT_EQ(Chunks(png), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        Texture2D back;
        ASSERT_TRUE(back.LoadImage(png));
        EXPECT_EQ(back.Format(), format);
        EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
        EXPECT_EQ(back.EncodeToPNG(), png) << "encoding is deterministic";
    }
}

// A failed load does not keep the old 4 x 4 picture; it replaces size, format and pixels. Row 7 is
// the top one, since y counts upwards.
TEST(TextureTest, LoadImage_OfBadBytes_LeavesThePlaceholderPicture) {
    LogCapture log;
    Texture2D t(4, 4);
    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(t.LoadImage(junk));
    EXPECT_EQ(t.Width(), 8);
    EXPECT_EQ(t.Height(), 8);
    EXPECT_EQ(t.Format(), TextureFormat::RGB24);
    // Top row "WWRRRRWW", bottom row "WWWRRWWW".
    EXPECT_TRUE(Color::Equals(t.GetPixel(2, 7), Color::Red()));
    EXPECT_TRUE(Color::Equals(t.GetPixel(0, 7), Color::White()));
    EXPECT_TRUE(Color::Equals(t.GetPixel(3, 0), Color::Red()));
    EXPECT_TRUE(Color::Equals(t.GetPixel(2, 0), Color::White()));
    auto png = t.EncodeToPNG();
    // Byte 25 follows the signature (8), the IHDR length and type (8), width (4), height (4) and
    // bit depth (1).
    EXPECT_EQ(png[25], 2) << "colour type RGB";
    std::string error;
    EXPECT_FALSE(DecodeTextureAsset(junk, error));
    EXPECT_FALSE(error.empty());
}

// The pivot is given as a fraction of the rectangle and read back in pixels. With the default
// scale 200 x 100 pixels span 2 x 1 units, which means 100 pixels per unit.
TEST(TextureTest, Sprite_FromARectangle_HasPixelPivotAndUnitBounds) {
    Texture2D t(200, 100);
    auto s = Sprite::Create(&t, Rect(0, 0, 200, 100), Vector2(0, 0));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Pivot() == Vector2(0, 0));
    EXPECT_TRUE(s->Bounds().Min() == Vector3(0, 0, 0));
    EXPECT_TRUE(s->Bounds().Max() == Vector3(2, 1, 0));
    auto half = Sprite::Create(&t, Rect(100, 0, 100, 100), Vector2(0.5f, 0.5f), 50);
    EXPECT_TRUE(half->Pivot() == Vector2(50, 50));
    // The left edge is 100 / 200 = 0.5 and the right edge 200 / 200 = 1.
    EXPECT_TRUE(half->Uv() == Vector4(0.5f, 0, 1, 1));
    LogCapture log;
    // 150 + 100 = 250 passes the texture's width of 200, so no sprite is made. This call and the
    // null texture below log one error each.
    EXPECT_FALSE(Sprite::Create(&t, Rect(150, 0, 100, 100), Vector2()));
    EXPECT_FALSE(Sprite::Create(nullptr, Rect(0, 0, 1, 1), Vector2()));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
