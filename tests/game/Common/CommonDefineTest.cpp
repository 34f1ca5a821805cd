#include <gtest/gtest.h>

#include <cstdlib>

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/testing/TestEngine.h"
#include "game/Common/CommonDefine.h"

using Project::Common::CommonDefine;
using Project::Common::Layer;

namespace {

// The layer cache lives for the process, so every test of this executable sees the same table as the
// game's settings: whichever test runs first, the cached indices agree.
class CommonDefineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Layers::SetName(8, "Unit");
        engine::Layers::SetName(9, "Item");
        engine::Layers::SetName(10, "DrawArea");
        engine::Layers::SetName(11, "DrawStartPoint");
        engine::Layers::SetName(12, "GoalPoint");
    }

    engine::testing::TestEngine test;
};

TEST_F(CommonDefineTest, IndexesFollowTheEngineLayerNames) {
    EXPECT_EQ(CommonDefine::GetLayerIndex(Layer::Default), 0);
    EXPECT_EQ(CommonDefine::GetLayerIndex(Layer::Unit), 8);
    EXPECT_EQ(CommonDefine::GetLayerIndex(Layer::Item), 9);
    EXPECT_EQ(CommonDefine::GetLayerIndex(Layer::DrawArea), 10);
    EXPECT_EQ(CommonDefine::GetLayerIndex(Layer::DrawStartPoint), 11);
}

TEST_F(CommonDefineTest, MaskOfOneLayerIsItsBitAndTheNameIsLookedUpOnce) {
    EXPECT_EQ(CommonDefine::GetLayerMask({Layer::DrawArea}), 1 << 10);
    // A later rename in the engine is not seen: the index was cached on first use.
    engine::Layers::SetName(10, "");
    engine::Layers::SetName(20, "DrawArea");
    EXPECT_EQ(CommonDefine::GetLayerMask({Layer::DrawArea}), 1 << 10);
    EXPECT_EQ(CommonDefine::GetLayerIndex(Layer::DrawArea), 10);
}

TEST_F(CommonDefineTest, MasksCombineLayersAndAnEmptyListGivesZero) {
    EXPECT_EQ(CommonDefine::GetLayerMask({}), 0);
    const std::vector<Layer> none;
    EXPECT_EQ(CommonDefine::GetLayerMask(none), 0);
    const std::vector<Layer> walls{Layer::Default, Layer::Unit, Layer::Unit};
    EXPECT_EQ(CommonDefine::GetLayerMask(walls), (1 << 0) | (1 << 8));
}

// A layer missing from the engine poisons the process-wide cache, so this runs in a fresh process.
TEST(CommonDefineDeathTest, AnUnknownLayerHasIndexMinusOneSetsBit31AndIsNamedInOneWarning) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            engine::testing::TestEngine test;
            engine::Layers::SetName(9, "Item");
            engine::LogCapture logs;
            bool ok = CommonDefine::GetLayerIndex(Layer::GoalPoint) == -1 &&
                      static_cast<unsigned>(CommonDefine::GetLayerMask({Layer::GoalPoint})) == 1u << 31 &&
                      static_cast<unsigned>(CommonDefine::GetLayerMask({Layer::GoalPoint, Layer::Item})) ==
                          ((1u << 31) | (1u << 9));
            ok = ok && logs.Count(engine::LogLevel::Warning) == 1 &&
                 logs.Contains(engine::LogLevel::Warning, "'GoalPoint'") && !logs.Contains("'Item'");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
