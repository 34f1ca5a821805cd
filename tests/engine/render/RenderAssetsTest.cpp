/*
 * Builds a small content folder in a temporary directory, mounts it through its catalog and loads
 * assets by address. Good assets are checked for their values and for sharing one texture between
 * a sprite and a material; bad ones are checked for a null result and a useful error text. The
 * table of bad sprites supplies both the files that the fixture writes and the cases that a test
 * loads, so the two stay in step.
 */
#include "engine/render/RenderAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Content.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempDir.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// The address must match a catalog entry, file is the name written to disk, and message is a part
// of the expected error, not the whole of it.
struct BadSprite {
    const char* address;
    const char* file;
    const char* json;
    const char* message;
};
// A new row also needs its own entry in the catalog text in SetUp, which is written out by hand.
// In the HugeRect row 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38, so
// an array of the right length is still refused.
constexpr BadSprite kBadSprites[] = {
    {"Sprites/ShortRect", "short-rect.json", R"({"texture": "Textures/Icon", "rect": [0, 0]})",
     "\"rect\" is [x, y, width, height]: expected an array of 4 numbers (x, y, width, height), got an array"},
    {"Sprites/HugeRect", "huge-rect.json", R"({"texture": "Textures/Icon", "rect": [0, 0, 1e39, 1]})",
     "expected an array of 4 numbers"},
    {"Sprites/LongPivot", "long-pivot.json", R"({"texture": "Textures/Icon", "pivot": [0, 0, 0]})",
     "\"pivot\" is [x, y]: expected an array of 2 numbers, got an array"},
    {"Sprites/WordyScale", "wordy-scale.json", R"({"texture": "Textures/Icon", "pixelsPerUnit": "many"})",
     "\"pixelsPerUnit\": expected a number in the float range"},
};

class RenderAssetsTest : public ::testing::Test {
protected:
    // The files and the catalog have to be on disk before Mount reads the folder.
    void SetUp() override {
        Texture2D icon(4, 2, TextureFormat::RGBA32, false);
        // Marks the top right pixel, so a load that flipped rows or columns would not find red at
        // (3, 1).
        icon.SetPixel(3, 1, Color::Red());
        Write("icon.png", icon.EncodeToPNG());
        Write("broken.png", std::string("not a picture"));
        Write("icon.sprite.json",
              std::string(R"({"texture": "Textures/Icon", "rect": [2, 0, 2, 2], "pivot": [0, 0]})"));
        for (const BadSprite& b : kBadSprites) Write(b.file, std::string(b.json));
        Write("fade.material.json",
              std::string(R"({"shader": "Unlit/TextureLerp", "textures": {"_MainTex": "Textures/Icon"}})"));
        Write("catalog.json", std::string(R"({"assets": [
            {"address": "Textures/Icon", "file": "icon.png", "kind": "texture"},
            {"address": "Textures/Broken", "file": "broken.png", "kind": "texture"},
            {"address": "Sprites/Icon", "file": "icon.sprite.json", "kind": "sprite"},
            {"address": "Materials/Fade", "file": "fade.material.json", "kind": "material"},
            {"address": "Sprites/ShortRect", "file": "short-rect.json", "kind": "sprite"},
            {"address": "Sprites/HugeRect", "file": "huge-rect.json", "kind": "sprite"},
            {"address": "Sprites/LongPivot", "file": "long-pivot.json", "kind": "sprite"},
            {"address": "Sprites/WordyScale", "file": "wordy-scale.json", "kind": "sprite"}]})"));
        auto errors = Content::Mount(dir_.string());
        // The message is evaluated just when the assertion fails, so front() is never called on an
        // empty list.
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    // Takes a container of one-byte elements with data() and size(), such as the PNG vector. JSON
    // literals are wrapped in std::string because a plain char array has neither.
    template <class Bytes>
    void Write(const char* name, const Bytes& bytes) {
        // Binary mode keeps newline translation from altering the PNG bytes.
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    testing::TestEngine engine_;
    // Must stay above dir_, whose initializer reads it: members are initialised in order of
    // declaration.
    testing::TempDir temp_{"render-assets"};
    const std::filesystem::path dir_{temp_.Dir()};
};

TEST_F(RenderAssetsTest, TextureSpriteAndMaterial_LoadThroughTheCatalog) {
    AssetHandle sprite = Content::Load("Sprites/Icon");
    // The cast gives null both for a failed load and for an asset of another type, so the
    // assertion below catches either.
    auto* s = dynamic_cast<Sprite*>(sprite.WaitForCompletion());
    ASSERT_NE(s, nullptr) << sprite.Error();
    ASSERT_NE(s->Texture(), nullptr);
    EXPECT_EQ(s->Texture()->Width(), 4);
    EXPECT_TRUE(Color::Equals(s->Texture()->GetPixel(3, 1), Color::Red()));
    EXPECT_EQ(s->Rect(), Rect(2, 0, 2, 2));

    AssetHandle material = Content::Load("Materials/Fade");
    auto* m = dynamic_cast<Material*>(material.WaitForCompletion());
    ASSERT_NE(m, nullptr) << material.Error();
    // Compares pointers, not pixels: the texture named by both JSON files was loaded once.
    EXPECT_EQ(m->MainTexture(), s->Texture()) << "both hold the one loaded texture";
    // The sprite pointer is not used after this. The texture stays in memory until its last user,
    // the material, is released too.
    sprite.Release();
    EXPECT_TRUE(Content::IsInMemory("Textures/Icon")) << "the material still uses it";
    material.Release();
    EXPECT_FALSE(Content::IsInMemory("Textures/Icon"));
}

TEST_F(RenderAssetsTest, SpriteValues_AreReadAsFieldsOfTheirTypes) {
    for (const BadSprite& b : kBadSprites) {
        // Each load has to fail by itself; EXPECT rather than ASSERT lets the later rows run after
        // a mismatch.
        AssetHandle h = Content::Load(b.address);
        EXPECT_EQ(h.WaitForCompletion(), nullptr) << b.json;
        EXPECT_NE(h.Error().find(b.message), std::string::npos) << b.json << " -> " << h.Error();
        h.Release();
    }
}

TEST_F(RenderAssetsTest, BrokenPng_FailsTheLoad_WithTheFileNamed) {
    AssetHandle h = Content::Load("Textures/Broken");
    EXPECT_EQ(h.WaitForCompletion(), nullptr);
    // A null result alone would not tell a failed load from other states, so the status is checked
    // too.
    EXPECT_EQ(h.Status(), LoadStatus::Failed);
    EXPECT_NE(h.Error().find("broken.png"), std::string::npos) << h.Error();
    EXPECT_NE(h.Error().find("PNG"), std::string::npos) << h.Error();
}

}  // namespace
}  // namespace engine
