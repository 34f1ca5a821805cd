/*
 * Checks that AnimationButtonDialog joins a list of callbacks to its buttons and closes through an
 * outside button. The fixture builds a dialog with two buttons and the outside one, and the tests
 * tap by position and read the click order from a journal. The dialog has no animator here, so
 * closing takes effect within the tap.
 */
#include "framework/UI/Dialog/AnimationButtonDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/UI/Button/AnimationButton.h"
#include "tests/framework/UI/UiPartsFixture.h"

namespace {

using MyLib::UI::AnimationButton;
using MyLib::UI::AnimationButtonDialog;
using ::testing::ElementsAre;

class AnimationButtonDialogTest : public uiparts_test::UiPartsFixture {
protected:
    void SetUp() override {
        UiPartsFixture::SetUp();
        AnimationButton::OnClickCommonAction([this](AnimationButton&) { journal.push_back("common"); });
        dialogObject = MakeFullScreen("Dialog");
        dialog = dialogObject->AddComponent<AnimationButtonDialog>();
        auto* outside = MakeButtonObject("Outside", {450, 850}, dialogObject);
        dialog->_outsideCloseButton.Reset(outside->GetComponent<engine::Button>());
        for (int i = 0; i < 2; ++i) {
            // "Yes" sits at x = 100 and "No" at x = 250; their order in _buttons is the order in
            // which Init expects the callbacks.
            auto* b = MakeButtonObject(i == 0 ? "Yes" : "No", {100.0f + 150.0f * i, 100}, dialogObject);
            dialog->_buttons.emplace_back(b->AddComponent<AnimationButton>());
        }
    }
    void TearDown() override { AnimationButton::OnClickCommonAction(nullptr); }

    engine::SceneObject* dialogObject = nullptr;
    AnimationButtonDialog* dialog = nullptr;
    std::vector<std::string> journal;
};

TEST_F(AnimationButtonDialogTest, ButtonsRunTheirCallbackThenTheCommonAction_OutsideClosesTheDialog) {
    dialog->Init(events, [this] { dialog->Close(false); },
                 {[this] { journal.push_back("yes"); }, [this] { journal.push_back("no"); }});
    dialog->Open();
    // The second button is tapped first, so a mix-up of callbacks would show in the journal.
    Tap({250, 100});
    Tap({100, 100});
    EXPECT_THAT(journal, ElementsAre("no", "common", "yes", "common"));
    EXPECT_EQ(back->ActionCount(), 1u);
    Tap({450, 850});
    EXPECT_FALSE(dialogObject->ActiveSelf());
    EXPECT_EQ(back->ActionCount(), 0u);
}

TEST_F(AnimationButtonDialogTest, WrongNumberOfCallbacks_IsRefusedBeforeAnythingChanges) {
    // One callback for two buttons: the count has to be checked before Init hides the dialog or
    // adds click actions, or a refused call would leave it half set up.
    EXPECT_THROW(dialog->Init(events, [] {}, {[] {}}), std::invalid_argument);
    EXPECT_TRUE(dialogObject->ActiveSelf()) << "not hidden";
    EXPECT_EQ(dialog->_buttons[0]->ClickActionCount(), 0u);
}

}  // namespace
