/*
 * Checks how a table of layer names and an optional collision matrix turn into layer indices, bit
 * masks and query filters. A test hands the table to Physics::ConfigureLayers first, then reads
 * the outcome back through Layers, LayerMask and Physics. A layer's index is its position in the
 * table and its mask is 1 shifted left by that index, so index 31 needs the top bit of a uint32_t.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using engine::testing::PhysicsTest;

namespace {

using LayersTest = PhysicsTest;

/// The layer table of the game's settings, as the settings loader hands it over.
std::vector<std::string> GameLayerNames() {
    // One slot for each bit of a 32-bit mask. Slots without a name stay in place, so that the
    // names after them keep their index.
    std::vector<std::string> names(32);
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Unit";
    names[9] = "DrawStartPoint";
    names[10] = "DrawArea";
    names[11] = "Item";
    names[12] = "GoalPoint";
    names[31] = "Last";
    return names;
}

TEST_F(LayersTest, NamesFromSettingsGiveIndicesAndMasks) {
    auto names = GameLayerNames();
    ASSERT_TRUE(Physics::ConfigureLayers(names));
    EXPECT_EQ(Layers::NameToLayer("DrawArea"), 10);
    EXPECT_EQ(Layers::LayerToName(12), "GoalPoint");
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::GetMask("Default", "DrawArea", "Item").value, (1u << 0) | (1u << 10) | (1u << 11));
    EXPECT_EQ(LayerMask::GetMask("NoSuchLayer").value, 0u);
    EXPECT_EQ(LayerMask::GetMask("Last").value, 0x80000000u);
}

TEST_F(LayersTest, HighLayersAreQueriedAndFilteredWithFullMasks) {
    // Layers above 15 would vanish in 16-bit filters.
    ASSERT_TRUE(Physics::ConfigureLayers(GameLayerNames()));
    BoxCollider* last = Box({0, 0, 5}, {1, 1, 1}, 31);
    Box({0, 0, 8}, {1, 1, 1}, 20);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, LayerMask::GetMask("Last").value)->collider,
              last);
    // Layer 20 has no name in the table, so the mask is a raw bit. The box spans z 7.5 to 8.5.
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, 1u << 20)->distance, 7.5f, 1e-5f);
    // The constant lacks bit 31 and the second term clears bit 20, so neither box may answer.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, 0x7FFFFFFFu & ~(1u << 20)));

    // The default raycast mask leaves out "Ignore Raycast" only.
    Box({0, 0, 2}, {1, 1, 1}, 2);
    // The new box is the nearest, but it sits on layer 2, so the ray goes on to the one at z 5.
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->collider, last);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, Physics::kAllLayers)->distance, 1.5f, 1e-5f);
}

TEST_F(LayersTest, CollisionMatrixRowsAndBadSettings) {
    std::array<uint32_t, 32> rows;
    rows.fill(0xFFFFFFFFu);
    // Bit c of row r says that layers r and c collide. The pair is cleared in both rows to keep
    // the matrix symmetric.
    rows[8] &= ~(1u << 31);
    rows[31] &= ~(1u << 8);
    ASSERT_TRUE(Physics::ConfigureLayers(GameLayerNames(), rows));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 31));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_EQ(Layers::CollisionMask(31) & (1u << 8), 0u);

    // One name more than a 32-bit mask has bits.
    std::vector<std::string> tooMany(33, "X");
    EXPECT_FALSE(Physics::ConfigureLayers(tooMany));
    EXPECT_EQ(Layers::LayerToName(8), "Unit") << "a refused table changes nothing";
    EXPECT_TRUE(engine_.Logs().Count(LogLevel::Error) >= 1);
}

}  // namespace
