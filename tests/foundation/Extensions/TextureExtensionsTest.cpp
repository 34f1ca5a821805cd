/*
 * Exercises the check that recognises the picture left by a failed image load, and the byte
 * comparison beside it. The expected picture is painted by hand, sent through PNG encoding and
 * loading, then altered by one pixel to show that the match must be exact. Tests that create
 * textures use the fixture, which holds a TestEngine.
 */
#include "foundation/Extensions/TextureExtensions.h"

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace engine;

namespace {

/// The picture a failed image load leaves, written pixel by pixel (rows from the top).
std::unique_ptr<Texture2D> QuestionMark(TextureFormat format = TextureFormat::RGB24) {
    const char* rows[8] = {"WWRRRRWW", "WRRWWRRW", "WRRWWRRW", "WWWWRRWW",
                           "WWWRRWWW", "WWWWWWWW", "WWWRRWWW", "WWWRRWWW"};
    auto tex = std::make_unique<Texture2D>(8, 8, format, false);
    for (int row = 0; row < 8; ++row) {
        // Row 0 is the top of the picture but y counts from the bottom, so the row is flipped: the
        // R at row 0, x 2 lands on pixel (2, 7).
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, 7 - row, rows[row][x] == 'R' ? Color::Red() : Color::White());
    }
    return tex;
}

class TextureExtensionsTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test;
};

TEST_F(TextureExtensionsTest, AFailedImageLoadIsBogusAndARealPictureIsNot) {
    Texture2D failed(2, 2);
    const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    ASSERT_FALSE(failed.LoadImage(junk));
    EXPECT_TRUE(TextureExtensions::isBogus(&failed));

    Texture2D real(2, 2, TextureFormat::RGB24, false);
    ASSERT_TRUE(real.LoadImage(QuestionMark()->EncodeToPNG()));
    EXPECT_TRUE(TextureExtensions::isBogus(&real)) << "a texture holding exactly the picture is recognised";

    auto almost = QuestionMark();
    almost->SetPixel(0, 0, Color::Black());
    EXPECT_FALSE(TextureExtensions::isBogus(almost.get()));
    // A new texture of the same size and format does not match, so size alone is not enough.
    EXPECT_FALSE(TextureExtensions::isBogus(std::make_unique<Texture2D>(8, 8, TextureFormat::RGB24, false).get()));
}

TEST_F(TextureExtensionsTest, AMissingOrDestroyedTextureIsBogus) {
    EXPECT_TRUE(TextureExtensions::isBogus(nullptr));
    auto tex = QuestionMark();
    // One blue pixel makes the live texture count as real, so the later true can come only from
    // its destruction.
    tex->SetPixel(3, 3, Color::Blue());
    Ptr<Texture2D> handle = tex.get();
    EXPECT_FALSE(TextureExtensions::isBogus(handle));
    tex.reset();
    EXPECT_TRUE(TextureExtensions::isBogus(handle));
}

TEST(TextureEquivalentTest, ComparesLengthThenEveryByte) {
    // longer begins with the same bytes as a, so a comparison of the shared part alone would
    // wrongly accept it.
    const std::vector<uint8_t> a = {1, 2, 3}, same = {1, 2, 3}, changed = {1, 2, 4}, longer = {1, 2, 3, 0}, none;
    EXPECT_TRUE(TextureExtensions::Equivalent(a, same));
    EXPECT_TRUE(TextureExtensions::Equivalent(none, none));
    EXPECT_FALSE(TextureExtensions::Equivalent(a, changed));
    EXPECT_FALSE(TextureExtensions::Equivalent(a, longer));
    EXPECT_FALSE(TextureExtensions::Equivalent(none, a));
}

}  // namespace
