/*
 * Follows an AnimationDialog through opening and closing and checks that input is locked meanwhile
 * and that the back-key stack stays in order. Open shows the dialog, pushes a back-key handler and
 * locks input until the animator reaches its waiting state; Close takes the handler off and locks
 * input until the dialog is hidden. The completion callbacks write to a journal, which the tests
 * use to wait for either end. Other tests take the animator away, or let it hang, to check that
 * input still comes back.
 */
#include "framework/UI/Dialog/AnimationDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/UI/Button/AnimationButton.h"
#include "tests/framework/UI/UiPartsFixture.h"

namespace {

using MyLib::UI::AnimationButton;
using MyLib::UI::AnimationDialog;
using ::testing::ElementsAre;

const engine::Vector2 kDialogButton(200, 400);

class AnimationDialogTest : public uiparts_test::UiPartsFixture {
protected:
    void SetUp() override {
        UiPartsFixture::SetUp();
        dialogController = uiparts_test::LoadController("dialog.controller.json");
        dialogObject = MakeFullScreen("Dialog");
        dialog = dialogObject->AddComponent<AnimationDialog>();
        animator = dialogObject->AddComponent<engine::Animator>();
        animator->Controller(dialogController.get());
        dialog->_dialogAnimator.Reset(animator);
        dialog->OnCompleteOpen([this] { journal.push_back("opened"); });
        dialog->OnCompleteClose([this] { journal.push_back("closed"); });
        dialog->Init(events);

        // Something below the dialog on the back-key stack, so that removing too much shows.
        back->SetAction([this](bool) { journal.push_back("below"); });
    }

    // Locked and unlocked each need the event system and the back key to agree, so if only one of
    // them is switched, both checks fail.
    bool InputLocked() const { return !events->Enabled() && !back->IsEnable(); }
    bool InputUnlocked() const { return events->Enabled() && back->IsEnable(); }
    // Looks at the last entry only, so a test that waits for a second opening must clear the
    // journal first.
    bool Opened() const { return !journal.empty() && journal.back() == "opened"; }
    bool Closed() const { return !journal.empty() && journal.back() == "closed"; }

    void OpenFully() {
        dialog->Open();
        // The limit of 120 frames turns a dialog that never opens into a failure instead of a
        // hang. The ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine.RunUntil([this] { return Opened(); }, 120));
        journal.clear();
    }

    // Owned by the fixture because the animator is given only a raw pointer, which must stay valid
    // while the dialog plays.
    std::unique_ptr<engine::AnimatorController> dialogController;
    engine::SceneObject* dialogObject = nullptr;
    AnimationDialog* dialog = nullptr;
    engine::Animator* animator = nullptr;
    std::vector<std::string> journal;
};

TEST_F(AnimationDialogTest, Init_HidesTheDialog) { EXPECT_FALSE(dialogObject->ActiveSelf()); }

TEST_F(AnimationDialogTest, Open_LocksInputUntilTheAnimatorWaits_AndTapsMeanwhileAreIgnored) {
    auto* inner = MakeButtonObject("Inner", kDialogButton, dialogObject)->AddComponent<AnimationButton>();
    int taps = 0;
    inner->Init([&] { ++taps; }, true);

    dialog->Open();
    EXPECT_TRUE(dialogObject->ActiveSelf());
    EXPECT_TRUE(InputLocked());
    // One entry is the fixture's "below" handler, the other is the dialog's own.
    EXPECT_EQ(back->ActionCount(), 2u);
    Tap(kDialogButton);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(journal.empty());

    ASSERT_TRUE(engine.RunUntil([this] { return Opened(); }, 120));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Wait"));
    EXPECT_TRUE(InputUnlocked());
    Tap(kDialogButton);
    EXPECT_EQ(taps, 1);
    EXPECT_THAT(journal, ElementsAre("opened"));
}

TEST_F(AnimationDialogTest, BackKeyOnAnOpenDialog_ClosesIt_AndRemovesNoSecondEntry) {
    OpenFully();
    PressBackKey();
    // The key press has already taken the dialog's handler off, so the close that it starts must
    // not remove another, or "below" would be lost.
    EXPECT_EQ(back->ActionCount(), 1u);
    EXPECT_TRUE(InputLocked());
    ASSERT_TRUE(engine.RunUntil([this] { return Closed(); }, 120));
    EXPECT_FALSE(dialogObject->ActiveSelf());
    EXPECT_TRUE(InputUnlocked());
    EXPECT_EQ(back->ActionCount(), 1u);
    PressBackKey();
    EXPECT_THAT(journal, ElementsAre("closed", "below"));
}

TEST_F(AnimationDialogTest, CloseByCode_RemovesExactlyItsOwnHandler) {
    OpenFully();
    dialog->Close(false);
    EXPECT_EQ(back->ActionCount(), 1u);
    ASSERT_TRUE(engine.RunUntil([this] { return Closed(); }, 120));
    dialog->Close(false);  // closing a closed dialog takes nothing more off the stack
    EXPECT_EQ(back->ActionCount(), 1u);
}

TEST_F(AnimationDialogTest, CloseWithAHandlerPushedAbove_RemovesItsOwnAndKeepsTheOneAbove) {
    OpenFully();
    // The stack is now below, dialog, above. Close has to take out the middle entry, not simply
    // the top one.
    back->SetAction([this](bool) { journal.push_back("above"); });
    dialog->Close(false);
    EXPECT_EQ(back->ActionCount(), 2u);
    ASSERT_TRUE(engine.RunUntil([this] { return Closed(); }, 120));
    journal.clear();
    // One press more than there are entries: a dialog handler left behind would use up a press or
    // show in the journal as another close.
    for (int i = 0; i < 3; ++i) {
        PressBackKey();
        engine.RunFrame();
    }
    EXPECT_THAT(journal, ElementsAre("above", "below")) << "the dialog's own handler must not stay behind";
    EXPECT_FALSE(dialogObject->ActiveSelf());
}

TEST_F(AnimationDialogTest, HandlerRunByPopAction_ClosesWithoutRemovingTheEntryBelow) {
    OpenFully();
    // PopAction both removes the handler and runs it, so the close finds its own entry already
    // gone, just as with the back key.
    back->PopAction();
    EXPECT_EQ(back->ActionCount(), 1u);
    ASSERT_TRUE(engine.RunUntil([this] { return Closed(); }, 120));
    EXPECT_THAT(journal, ElementsAre("closed"));
}

TEST_F(AnimationDialogTest, WithoutAnimator_OpensAndClosesWithinTheCall) {
    // With no animation to wait for, the callbacks arrive and input is unlocked before Open or
    // Close returns, so no frames are run in this test.
    dialog->_dialogAnimator.Reset();
    dialog->Open();
    EXPECT_THAT(journal, ElementsAre("opened"));
    EXPECT_TRUE(InputUnlocked());
    EXPECT_EQ(back->ActionCount(), 2u);
    dialog->Close(false);
    EXPECT_THAT(journal, ElementsAre("opened", "closed"));
    EXPECT_FALSE(dialogObject->ActiveSelf());
    EXPECT_TRUE(InputUnlocked());
    EXPECT_EQ(back->ActionCount(), 1u);
}

TEST_F(AnimationDialogTest, AnimatorThatNeverWaits_GivesTheInputBackAfterTheTimeOut_AlsoAtTimeScaleZero) {
    auto stuck = uiparts_test::LoadController("stuck-dialog.controller.json");
    animator->Controller(stuck.get());
    // Game time stands still, so the time-out has to run on a clock that ignores the time scale,
    // or a paused game would stay locked.
    engine::Time::TimeScale(0.0f);
    dialog->Open();
    // Half a second before the limit input is still locked; the next run ends half a second after
    // it. The opening is then reported as complete, with a warning in the log.
    engine.RunSeconds(AnimationDialog::StateWaitTimeoutSeconds - 0.5f);
    EXPECT_TRUE(InputLocked());
    EXPECT_TRUE(journal.empty());
    engine.RunSeconds(1.0f);
    EXPECT_TRUE(InputUnlocked());
    EXPECT_THAT(journal, ElementsAre("opened"));
    EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Warning, "did not reach 'Wait'"));
}

TEST_F(AnimationDialogTest, AnimatorDestroyedWhileClosing_StillFinishesTheClose) {
    OpenFully();
    dialog->Close(false);
    // The state being waited for can no longer be reached, so the close must finish without the
    // animator and still hide the dialog and unlock input.
    engine::Destroy(animator);
    engine.RunSeconds(AnimationDialog::StateWaitTimeoutSeconds + 0.5f);
    EXPECT_THAT(journal, ElementsAre("closed"));
    EXPECT_FALSE(dialogObject->ActiveSelf());
    EXPECT_TRUE(InputUnlocked());
}

TEST_F(AnimationDialogTest, ReachedStateFinishesOnce_TheTimeOutAddsNothingLater) {
    OpenFully();
    // Runs past the limit after a normal opening: a wait that was left active would report a
    // second "opened" or log the warning.
    engine.RunSeconds(AnimationDialog::StateWaitTimeoutSeconds + 0.5f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(engine.Logs().Contains(engine::LogLevel::Warning, "did not reach"));
}

}  // namespace
