/*
 * Checks that the director is reachable as the single instance, hands out the stores and loader
 * set up by the shared fixture, and controls the engine's time scale. The scale manager keeps the
 * wanted scale apart from the engine's current one, which is what lets a pause be undone.
 */
#include "game/Common/Director.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/Common/GameDataFixture.h"

namespace gamedata_test {
namespace {

using Project::Common::Director;
using Project::Common::TimeScaleManager;

class DirectorTest : public GameDataTest {};

TEST_F(DirectorTest, Instance_HoldsItsStoresAndTheLoader) {
    EXPECT_EQ(Director::Instance(), director);
    EXPECT_EQ(director->GameResources(), loader);
    EXPECT_EQ(director->Sound(), nullptr);
    EXPECT_EQ(director->MasterData().Stage(), nullptr);
    EXPECT_FALSE(director->SaveData().Game().IsLoaded());
    EXPECT_EQ(director->SaveData().Game().TagName(), "GameData");

    EXPECT_FALSE(director->TempData().Game().IsInitialize());
    director->TempData().Game().OnCompleteInitialize();
    // Set through one pointer and read through Instance(), so TempData() must hand out the shared
    // store and not a copy.
    EXPECT_TRUE(Director::Instance()->TempData().Game().IsInitialize());
}

TEST_F(DirectorTest, TimeScale_PauseKeepsTheScaleToRestore) {
    TimeScaleManager& scale = director->TimeScale();
    scale.SetTimeScale(0.5f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

    scale.Pause();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // While paused the engine's scale is 0 but _time still holds 0.5, the value UnPause puts back.
    EXPECT_EQ(scale._time, 0.5f);
    scale.UnPause();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

    scale.Reset();
    EXPECT_EQ(scale._time, 1.f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

}  // namespace
}  // namespace gamedata_test
