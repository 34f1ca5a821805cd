/*
 * Drives an AnimationButton through presses, leaves and releases and checks when it clicks, which
 * animation it shows and how being disabled changes that. Clicks are written to a journal, so the
 * order of the button's own action and the shared common action can be compared. Some tests go
 * through the event system with Press, Move and Release; others call the pointer handlers directly
 * to control the number of frames between them. Later tests cover the stack of click actions and
 * the open and close animations.
 */
#include "framework/UI/Button/AnimationButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/framework/UI/UiPartsFixture.h"

namespace {

using MyLib::UI::AnimationButton;
using ::testing::ElementsAre;

const engine::Vector2 kOn(100, 100);
const engine::Vector2 kOff(400, 700);

class AnimationButtonTest : public uiparts_test::UiPartsFixture {
protected:
    void SetUp() override {
        UiPartsFixture::SetUp();
        // This action is set on the class and so is shared by all buttons, including the second
        // one a test may add.
        AnimationButton::OnClickCommonAction([this](AnimationButton&) { journal.push_back("common"); });
        object = MakeButtonObject("Ok", kOn);
        button = object->AddComponent<AnimationButton>();
        button->Init([this] { journal.push_back("own"); });
    }
    // The common action captures this fixture, so it must be cleared before the fixture is
    // destroyed, or a later click would use a dangling pointer.
    void TearDown() override { AnimationButton::OnClickCommonAction(nullptr); }

    /// The state played or being blended into.
    bool InState(const char* state) const {
        // During a blend the current state is still the old one, so the next state is the one to
        // compare; this lets a test check right after a press.
        const engine::Animator* a = button->SelfAnimator();
        return a->IsInTransition(0) ? a->GetNextStateInfo(0).IsName(state) : a->GetCurrentStateInfo(0).IsName(state);
    }

    engine::SceneObject* object = nullptr;
    AnimationButton* button = nullptr;
    std::vector<std::string> journal;
    // A default event for direct handler calls, used where no pointer position matters.
    engine::PointerEventData event;
};

TEST_F(AnimationButtonTest, PressAndReleaseOnTheButton_ClicksOnceWithTheUpAnimation) {
    Press(kOn);
    EXPECT_TRUE(button->IsDown);
    EXPECT_TRUE(InState("Down"));
    Release(kOn);
    // The button's own action runs before the common one.
    EXPECT_THAT(journal, ElementsAre("own", "common"));
    EXPECT_TRUE(InState("Up"));
    EXPECT_FALSE(button->IsDown);
    EXPECT_FLOAT_EQ(button->ScreenPosition().x, kOn.x);
    EXPECT_FLOAT_EQ(button->ScreenPosition().y, kOn.y);
}

TEST_F(AnimationButtonTest, PressMoveOffAndReleaseLater_DoesNotClick) {
    Press(kOn);
    Move(kOff);
    EXPECT_FALSE(button->IsDown);
    EXPECT_TRUE(InState("Normal"));
    // Three frames at 1/60 s are 0.05 s, well past the 0.02 s window in which a release after a
    // leave still clicks.
    engine.RunFrames(3);
    Release(kOff);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(InState("Normal"));
}

// The click window after a leave is one fixed step of game time.
struct ExitWindowCase {
    const char* name;
    int framesBetween;
    float timeScale;
    bool clicks;
};

class AnimationButtonExitWindowTest : public AnimationButtonTest,
                                      public ::testing::WithParamInterface<ExitWindowCase> {};

TEST_P(AnimationButtonExitWindowTest, ReleaseAfterLeaving) {
    const ExitWindowCase& c = GetParam();
    engine::Time::TimeScale(c.timeScale);
    // Calling the handlers directly leaves exactly framesBetween frames between the leave and the
    // release.
    button->OnPointerDown(event);
    button->OnPointerExit(event);
    engine.RunFrames(c.framesBetween);
    button->OnPointerUp(event);
    EXPECT_EQ(!journal.empty(), c.clicks);
}

// Two frames take 2/60 = 0.033 s, more than the 0.02 s step, so the release no longer clicks. At
// time scale 0 no game time passes, so the window is still open after 60 frames.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationButtonExitWindowTest,
                         ::testing::Values(ExitWindowCase{"SameFrame", 0, 1.0f, true},
                                           ExitWindowCase{"OneFrameWithinTheStep", 1, 1.0f, true},  // 1/60 s <= 0.02 s
                                           ExitWindowCase{"TwoFramesBeyondTheStep", 2, 1.0f, false},
                                           ExitWindowCase{"ClockStoppedLongWait", 60, 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationButtonTest, DisabledButton_RefusesThePress_AndAStaleLeaveDoesNotMakeItClick) {
    // A stopped clock keeps the window after the leave open, so elapsed time cannot be what
    // prevents the click here.
    engine::Time::TimeScale(0.0f);
    button->OnPointerDown(event);
    button->OnPointerExit(event);
    button->SetEnable(false);
    EXPECT_FALSE(button->UiButton()->Interactable());
    button->OnPointerDown(event);
    EXPECT_FALSE(button->IsDown);
    button->OnPointerUp(event);
    EXPECT_TRUE(journal.empty()) << "the refused press must not click through the old leave";
}

TEST_F(AnimationButtonTest, DisabledWhileHeld_DoesNotClickOnRelease_AndGoesBackToNormal) {
    Press(kOn);
    ASSERT_TRUE(button->IsDown);
    button->SetEnable(false);
    Release(kOn);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(button->IsDown);
    EXPECT_TRUE(InState("Normal"));

    // With the window held open again, being disabled at the release is the only thing left to
    // block the click.
    engine::Time::TimeScale(0.0f);
    button->SetEnable(true);
    button->OnPointerDown(event);
    button->OnPointerExit(event);
    button->SetEnable(false);
    button->OnPointerUp(event);
    EXPECT_TRUE(journal.empty()) << "nor through the window after a leave";

    button->SetEnable(true);
    Press(kOn);
    // Disabling does not cancel the press: what counts is whether the button is enabled when the
    // release arrives.
    button->SetEnable(false);
    button->SetEnable(true);
    Release(kOn);
    EXPECT_THAT(journal, ElementsAre("own", "common")) << "enabled again by the release, it clicks";
}

TEST_F(AnimationButtonTest, SetEnable_DrivesTheMaskUnlessTheMaskIsIgnored) {
    auto* mask = engine::SceneObject::Create("Mask");
    button->_disabledMask.Reset(mask);
    button->SetEnable(false);
    EXPECT_TRUE(mask->ActiveSelf());
    button->SetEnable(true);
    EXPECT_FALSE(mask->ActiveSelf());
    // With the second argument true the mask keeps its last state, here hidden, yet the button is
    // disabled all the same.
    button->SetEnable(false, true);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FALSE(button->IsEnabled());
    Tap(kOn);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AnimationButtonTest, IgnoringTheCommonAction_RunsOnlyTheOwnOne) {
    auto* other = MakeButtonObject("Quiet", {300, 300})->AddComponent<AnimationButton>();
    // The second argument true leaves out the common action for this button alone.
    other->Init([this] { journal.push_back("quiet"); }, true);
    Tap({300, 300});
    EXPECT_THAT(journal, ElementsAre("quiet"));
}

// Init's action is the bottom entry of a stack and the top entry is the one that runs. The journal
// reads in pairs: "takeover" and "common", then "own" and "common" after the pop, then a lone
// "common" for the null entry, which hides "own" instead of falling through to it.
TEST_F(AnimationButtonTest, PushedActionWinsUntilPopped_NullTopRunsOnlyTheCommonAction) {
    button->PushClickAction([this] { journal.push_back("takeover"); });
    button->OnClick();
    button->PopClickAction();
    button->OnClick();
    button->PushClickAction(nullptr);
    button->OnClick();
    EXPECT_THAT(journal, ElementsAre("takeover", "common", "own", "common", "common"));

    button->PopClickAction();
    // This removes Init's own action; the earlier pop took the null entry, so the stack is now
    // empty.
    button->PopClickAction();
    button->PopClickAction();  // one too many: a warning, nothing else
    EXPECT_EQ(button->ClickActionCount(), 0u);
    EXPECT_TRUE(engine.Logs().Contains("no click action to pop"));
}

TEST_F(AnimationButtonTest, OpenAnimation_GrowsAndFadesIn_AndLeavesTheButtonDisabled) {
    button->SetupOpenAnimation(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(button->_canvasGroup->Alpha(), 0.0f);
    bool done = false;
    button->PlayOpenAnimation([&] { done = true; });
    EXPECT_FALSE(button->IsEnabled());
    // Half of the 0.5 s: alpha is halfway from 0 to 1, and scale is 0.5 + 0.5 * 0.5 = 0.75. The
    // tolerances allow for whole frames.
    engine.RunSeconds(0.25f);
    EXPECT_NEAR(button->_canvasGroup->Alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 0.75f, 0.03f);
    engine.RunSeconds(0.3f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(button->_canvasGroup->Alpha(), 1.0f);
    // Finishing the animation does not enable the button; that takes a separate SetEnable call.
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FALSE(button->IsAnimating());
}

TEST_F(AnimationButtonTest, OpenDuringClose_StopsTheClose) {
    button->SetupOpenAnimation(0.0f, 0.5f, true);
    int closed = 0;
    int opened = 0;
    button->PlayCloseAnimation([&] { ++closed; });
    engine.RunSeconds(0.2f);
    EXPECT_LT(button->_canvasGroup->Alpha(), 1.0f);
    button->PlayOpenAnimation([&] { ++opened; });
    engine.RunSeconds(1.0f);
    // The interrupted close never reports, so code waiting for its callback must not count on it
    // once an open has started.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(button->_canvasGroup->Alpha(), 1.0f);
}

}  // namespace
