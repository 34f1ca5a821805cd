/*
 * Checks ScreenFade on a cover image: its alpha over time, whether the cover object is active, and
 * how often the completion callback runs. The tests advance the engine by a number of seconds and
 * sample the image in between. A fade-in takes the cover from opaque to clear and then hides it,
 * while a fade-out shows the cover and ends opaque, so the names describe the picture behind the
 * cover.
 */
#include "framework/UI/ScreenFade.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/framework/UI/UiPartsFixture.h"

namespace {

using MyLib::UI::ScreenFade;

class ScreenFadeTest : public uiparts_test::UiPartsFixture {
protected:
    void SetUp() override {
        // Must run first, because MakeRect attaches the cover to the canvas created there.
        UiPartsFixture::SetUp();
        cover = MakeRect("Cover", {270, 480});
        image = cover->AddComponent<engine::Image>();
        image->Color(engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
        fade = cover->AddComponent<ScreenFade>();
    }

    float Alpha() const { return image->Color().a; }

    engine::SceneObject* cover = nullptr;
    engine::Image* image = nullptr;
    ScreenFade* fade = nullptr;
};

TEST_F(ScreenFadeTest, Init_SetsAlphaAndActiveStateButKeepsTheColour) {
    fade->Init(false);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(cover->ActiveSelf());
    fade->Init(true);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_FLOAT_EQ(image->Color().g, 0.3f);
}

TEST_F(ScreenFadeTest, FadeIn_FallsLinearlyOnRealTime_ThenHidesAndCallsBack_AtTimeScaleZero) {
    fade->Init(true);
    engine::Time::TimeScale(0.0f);
    // At 0.01 s a frame, a 0.2 s fade changes alpha by 0.05 per frame, so the tolerance of 0.06
    // below allows for one frame either way around 0.5.
    engine.FrameDelta(0.01f);
    int done = 0;
    fade->PlayFadeIn(0.2f, 0.0f, [&] { ++done; });
    EXPECT_EQ(image->Color().r, 0.0f) << "opaque black by default";
    engine.RunSeconds(0.1f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.06f);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(done, 0);
    // 0.1 + 0.12 = 0.22 s, just past the fade's 0.2 s.
    engine.RunSeconds(0.12f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenFadeTest, FadeOutOnAnInactiveCover_ShowsItFromZeroAndEndsOpaqueAndActive) {
    fade->Init(false);
    int done = 0;
    fade->PlayFadeOut(engine::Color(1, 1, 1, 1), 0.2f, 0.1f, [&] { ++done; });
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(Alpha(), 0.0f);
    engine.RunSeconds(0.08f);
    EXPECT_EQ(Alpha(), 0.0f) << "still in the delay";
    // 0.38 s in total, past the 0.1 s delay plus the 0.2 s fade.
    engine.RunSeconds(0.3f);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(image->Color().r, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenFadeTest, NewFadeStopsTheRunningOne_WhoseCallbackNeverRuns) {
    fade->Init(true);
    int first = 0;
    int second = 0;
    fade->PlayFadeIn(0.5f, 0.0f, [&] { ++first; });
    engine.RunSeconds(0.1f);
    fade->PlayFadeOut(0.2f, 0.0f, [&] { ++second; });
    // Long enough for the first fade's remaining 0.4 s as well, so a callback that had survived
    // would show up here.
    engine.RunSeconds(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(cover->ActiveSelf());

    fade->PlayFadeIn(0.5f, 0.0f, [&] { ++first; });
    engine.RunSeconds(0.1f);
    fade->StopFade();
    engine.RunSeconds(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(fade->IsFading());
    // Stopping leaves the cover shown; only a fade that runs to its end at alpha 0 hides it.
    EXPECT_TRUE(cover->ActiveSelf());
}

TEST_F(ScreenFadeTest, PlayFadeDuringAFade_StopsItAndRunsTheStoredCallbackOnceAtItsOwnEnd) {
    fade->Init(true);
    engine.FrameDelta(0.01f);
    int done = 0;
    fade->PlayFadeIn(0.2f, 0.0f, [&] { ++done; });
    engine.RunSeconds(0.1f);
    ASSERT_LT(Alpha(), 0.9f);
    // Runs 0.4 s from alpha 0.2 to 0.6. After 0.15 s it is near 0.35, while the old fade-in, with
    // 0.1 s left, would already have finished, hidden the cover and raised done.
    fade->PlayFade(0.4f, 0.0f, 0.2f, 0.6f);
    engine.RunSeconds(0.15f);
    EXPECT_EQ(done, 0) << "the stopped fade-in does not finish";
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_GT(Alpha(), 0.2f) << "rising from the new start, not falling on with the old fade";
    EXPECT_LT(Alpha(), 0.6f);
    engine.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);
    EXPECT_TRUE(cover->ActiveSelf()) << "an end above 0 leaves the cover shown";
    EXPECT_EQ(done, 1);
    engine.RunSeconds(0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenFadeTest, CoverDestroyedMidFade_EndsTheFadeWithoutCallback) {
    int done = 0;
    fade->PlayFadeIn(0.2f, 0.0f, [&] { ++done; });
    engine.RunSeconds(0.05f);
    // The fade component sits on the cover and goes with it, so afterwards only the local counter
    // is read.
    engine::Destroy(cover);
    engine.RunSeconds(0.5f);
    EXPECT_EQ(done, 0);
}

}  // namespace
