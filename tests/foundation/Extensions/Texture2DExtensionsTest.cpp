/*
 * Checks that a sprite made from a texture covers all of it with a zero pivot, and that one made
 * from a shared pointer keeps the texture alive.
 */
#include "foundation/Extensions/Texture2DExtensions.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

TEST(Texture2DExtensionsTest, ASpriteCoversTheWholeTextureFromTheBottomLeft) {
    engine::testing::TestEngine test;
    Texture2D tex(64, 32);
    std::shared_ptr<Sprite> sprite = Texture2DExtensions::ToSprite(tex);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Texture(), &tex);
    EXPECT_EQ(sprite->Rect().x, 0.0f);
    EXPECT_EQ(sprite->Rect().y, 0.0f);
    EXPECT_EQ(sprite->Rect().width, 64.0f);
    EXPECT_EQ(sprite->Rect().height, 32.0f);
    EXPECT_EQ(sprite->Pivot().x, 0.0f);
    EXPECT_EQ(sprite->Pivot().y, 0.0f);

    auto owned = std::make_shared<Texture2D>(16, 16);
    // The raw address is taken before the move, because owned is empty afterwards and could no
    // longer supply the value to compare.
    Texture2D* raw = owned.get();
    std::shared_ptr<Sprite> keeping = Texture2DExtensions::ToSprite(std::move(owned));
    EXPECT_EQ(keeping->Texture(), raw) << "the sprite keeps the texture alive";
    EXPECT_EQ(keeping->Texture()->Width(), 16);
    EXPECT_THROW(Texture2DExtensions::ToSprite(std::shared_ptr<Texture2D>()), std::invalid_argument);
}

}  // namespace
