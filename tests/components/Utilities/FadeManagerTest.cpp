/*
 * Steps a test engine frame by frame and compares the fade's alpha, the number of GUI draws and
 * the recorded end events with values worked out by hand. The fixture builds each fade while its
 * object is inactive, then activates it, and the fade's two end listeners append "in" or "out" to
 * one shared list. Tests start a fade, run a known number of frames, then read the state, so the
 * frame counts are part of the expectations. Changing the frame length means recomputing them.
 */
#include "components/Utilities/FadeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderPipeline.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// Frames of 1/8 s, so that the fade clock's sums are exact.
class FadeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Graphics::UseNull(540, 960);
        RenderPipeline::Get();
    }

    // The object stays inactive until the flag and both listeners are set, so activation already
    // sees the chosen isAutoFadeIn and no end event can be missed.
    FadeManager* MakeFade(bool autoFadeIn) {
        SceneObject* o = SceneObject::Create("Fade");
        o->SetActive(false);
        auto* fade = o->AddComponent<FadeManager>();
        fade->isAutoFadeIn = autoFadeIn;
        fade->onFadeInEnd.AddListener([this] { events.push_back("in"); });
        fade->onFadeOutEnd.AddListener([this] { events.push_back("out"); });
        o->SetActive(true);
        return fade;
    }

    engine::testing::TestEngine test{0.125f};
    std::vector<std::string> events;
};

TEST_F(FadeManagerTest, AutoFadeInCoversForTwoFramesThenFadesAndRaisesTheEndOnce) {
    FadeManager* fade = MakeFade(true);
    EXPECT_TRUE(fade->IsFading());
    // Created before the first frame: that frame shows the opaque cover, and FadeIn(0.5) begins at time 0 in
    // the second frame's update.
    test.RunFrame();
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 1.0f);
    EXPECT_EQ(Gui::LastRepaintDrawCount(), 1);
    test.RunFrame();
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 1.0f);
    // 0.125 s of 0.5 s has passed, a quarter, so the alpha is 1 - 0.25 = 0.75. The next two frames
    // bring it to 0.25, and the one after them reaches 0.5 s.
    test.RunFrame();
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 0.75f);
    test.RunFrames(2);
    EXPECT_TRUE(fade->IsFading());
    test.RunFrame();
    EXPECT_FALSE(fade->IsFading()) << "0.5 s after it began";
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 0.0f);
    // Extra frames after the end would expose an end event that is raised again.
    test.RunFrames(3);
    EXPECT_EQ(events, std::vector<std::string>{"in"});
    EXPECT_EQ(Gui::LastRepaintDrawCount(), 0) << "a clear cover draws nothing";
}

// Posted mouse events must not speed up the fade: four frames are 0.5 s and half the alpha, seven
// are 0.875 s and still fading, eight complete the second. The same fade serves all three rounds,
// so the later ones also show that FadeOut starts again from clear although the previous round
// left the cover opaque.
TEST_F(FadeManagerTest, AFadeTakesItsIntervalWhateverTheInputEventsOfEachFrame) {
    FadeManager* fade = MakeFade(false);
    for (int inputEvents : {0, 2, 6}) {
        int called = 0;
        fade->FadeOut(1.0f, [&] { ++called; });
        auto frame = [&] {
            for (int i = 0; i < inputEvents; ++i) {
                GuiEvent down;
                down.type = GuiEvent::Type::MouseDown;
                Gui::PostEvent(down);
            }
            test.RunFrame();
        };
        for (int i = 0; i < 4; ++i) frame();
        EXPECT_FLOAT_EQ(fade->FadeAlpha(), 0.5f) << inputEvents << " input events a frame";
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_TRUE(fade->IsFading()) << inputEvents;
        frame();
        EXPECT_FALSE(fade->IsFading()) << inputEvents << ": 1 s after it began";
        EXPECT_EQ(called, 1) << inputEvents;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"out", "out", "out"}));
}

// With the time scale at 0, scaled time stands still, so any progress must come from unscaled
// time. The alpha of 0.3 in the colour passed in is overwritten by the fade's own 0.125 / 0.5 =
// 0.25, while red is kept.
TEST_F(FadeManagerTest, FadeOutRisesOnTheUnscaledClockAndKeepsTheCoverInItsColour) {
    FadeManager* fade = MakeFade(false);
    Time::TimeScale(0);
    int called = 0;
    fade->FadeOut(
        0.5f, [&] { ++called; }, Color(1, 0, 0, 0.3f));
    test.RunFrame();
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 0.25f) << "one frame of 1/8 s";
    EXPECT_FLOAT_EQ(fade->fadeColor.a, 0.25f) << "the colour's alpha follows the fade";
    EXPECT_FLOAT_EQ(fade->fadeColor.r, 1.0f);
    test.RunFrames(3);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 1.0f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(events, std::vector<std::string>{"out"});
    test.RunFrame();
    EXPECT_EQ(Gui::LastRepaintDrawCount(), 1);
    // The scale is set through a static call, so it is put back here. The checks above are
    // EXPECTs, which do not leave the test early, so this line is reached even when one fails.
    Time::TimeScale(1);
}

TEST_F(FadeManagerTest, ANewFadeReplacesTheRunningOneWithoutItsEndOrCallback) {
    FadeManager* fade = MakeFade(false);
    int first = 0, second = 0;
    fade->FadeOut(1.0f, [&] { ++first; });
    test.RunFrame();
    fade->FadeIn(0.2f, [&] { ++second; });
    // 0.2 s is passed in the second frame, at 0.25 s, so three frames are enough for the
    // replacement to finish.
    test.RunFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(events, std::vector<std::string>{"in"});
}

TEST_F(FadeManagerTest, FadeInFromClearJumpsToOpaqueThenClears) {
    FadeManager* fade = MakeFade(false);
    fade->FadeIn(2.0f);
    // One frame of a 2 s fade leaves 1 - 0.125 / 2 = 0.9375, which shows that the fade began at
    // opaque and not at the clear state it was called in.
    test.RunFrame();
    EXPECT_GT(fade->FadeAlpha(), 0.8f);
    EXPECT_EQ(Gui::LastRepaintDrawCount(), 1);
}

// FadeAlpha decides whether the cover is drawn, and fadeColor.a is a separate value that Show and
// Hide leave as the last fade set it: 0 after a fade-in, 1 after a fade-out.
TEST_F(FadeManagerTest, ShowAndHideSetTheAlphaOnly) {
    FadeManager* fade = MakeFade(false);
    fade->FadeIn(0.1f);
    test.RunFrames(2);
    fade->Show();
    test.RunFrame();
    EXPECT_EQ(Gui::LastRepaintDrawCount(), 1) << "drawn, though in the colour alpha of 0 the fade-in left";
    EXPECT_FLOAT_EQ(fade->fadeColor.a, 0.0f);

    fade->FadeOut(0.1f, {});
    test.RunFrames(2);
    fade->Hide();
    test.RunFrame();
    EXPECT_EQ(Gui::LastRepaintDrawCount(), 0);
    fade->Show();
    test.RunFrame();
    EXPECT_EQ(Gui::LastRepaintDrawCount(), 1);
    EXPECT_FLOAT_EQ(fade->fadeColor.a, 1.0f);
}

// Elapsed time divided by an interval of 0 gives no usable fraction, so the end state has to be
// applied directly.
TEST_F(FadeManagerTest, AZeroIntervalEndsAtTheNextPassFullyApplied) {
    FadeManager* fade = MakeFade(false);
    fade->FadeOut(0.0f, {});
    test.RunFrame();
    EXPECT_FALSE(fade->IsFading());
    EXPECT_FLOAT_EQ(fade->FadeAlpha(), 1.0f);
    EXPECT_EQ(Gui::LastRepaintDrawCount(), 1);
}

TEST_F(FadeManagerTest, FadeOutToTransitionLoadsTheSceneOnlyAfterTheEndEvent) {
    auto errors = Content::Mount("tests/components/fixtures");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    FadeManager* fade = MakeFade(false);
    bool loadedBeforeEnd = false;
    // Runs while the end event is being raised and notes whether the scene is already there at
    // that moment.
    fade->onFadeOutEnd.AddListener([&] { loadedBeforeEnd = test.Get().Scenes().FindByName("FadeTarget") != nullptr; });
    fade->FadeOutToTransition(0.4f, "FadeTarget");
    test.RunFrame();
    EXPECT_EQ(test.Get().Scenes().FindByName("FadeTarget"), nullptr);
    EXPECT_TRUE(test.RunUntil([&] { return test.Get().Scenes().FindByName("FadeTarget") != nullptr; }, 10));
    EXPECT_FALSE(loadedBeforeEnd);
    // loadedBeforeEnd also starts as false, so this entry is what proves that the end event was
    // raised at all.
    EXPECT_EQ(events, std::vector<std::string>{"out"});
}

// Only the component goes: the object it was added to is still queried afterwards, and the first
// manager remains the instance.
TEST_F(FadeManagerTest, ASecondFadeManagerRemovesItself) {
    FadeManager* first = MakeFade(false);
    SceneObject* other = SceneObject::Create("Other");
    other->AddComponent<FadeManager>();
    test.RunFrame();
    EXPECT_EQ(other->GetComponent<FadeManager>(), nullptr);
    EXPECT_EQ(FadeManager::Instance(), first);
}

}  // namespace
