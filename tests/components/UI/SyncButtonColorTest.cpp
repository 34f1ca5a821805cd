/*
 * Checks how two components carry a button's disabled and pressed tints over to the graphics
 * beneath it. MakeButton builds an inactive button with a label and an icon, the test adds the
 * component under test, and Activate starts it. State then changes through Interactable or direct
 * pointer handler calls, and colours are compared after enough frames for the fade. Tints multiply
 * a graphic's colour channel by channel; some paths start from the colour recorded at the
 * beginning, others from the current one.
 */
#include "components/UI/SyncButtonColor.h"
#include "components/UI/SyncButtonPressedColor.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The tolerance absorbs rounding from multiplied and interpolated channels; the text tells which
// of several checks in a test failed.
void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

// On a white graphic this tint appears unchanged; on the grey icon it gives 0.5 * 0.78 = 0.39 with
// alpha 1 * 0.5 = 0.5.
const Color kDisabled{0.78f, 0.78f, 0.78f, 0.5f};
const Color kPressed{0.5f, 0.6f, 0.7f, 1.0f};

/// A button (image target) with a white label and a grey icon below it; frames of 0.1 s.
class SyncButtonTest : public ::testing::Test {
protected:
    SceneObject* Rect(const char* name, SceneObject* parent) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        o->AddComponent<RectTransform>();
        return o;
    }

    /// Built inactive; configure fields, then Activate().
    void MakeButton(Transition transition, bool interactable, float fadeDuration) {
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        root = Rect("Button", canvas);
        root->SetActive(false);
        root->AddComponent<Image>();
        button = root->AddComponent<Button>();
        button->Transition(transition);
        // This is a copy: it has to be written back with the setter below, and the fields not
        // changed here keep their defaults.
        ColorBlock colors = button->Colors();
        colors.disabledColor = kDisabled;
        colors.pressedColor = kPressed;
        colors.fadeDuration = fadeDuration;
        button->Colors(colors);
        button->Interactable(interactable);
        label = Rect("Label", root)->AddComponent<Text>();
        // The icon hangs below the label, not directly below the button, so checks on it also
        // prove that the tint reaches deeper levels.
        icon = Rect("Icon", label->GetSceneObject())->AddComponent<Image>();
        icon->Color(Color(0.5f, 0.5f, 0.5f, 1));
    }

    // Must come after the component under test has been added and configured, since colours are
    // already expected to be right when this returns.
    void Activate() { root->SetActive(true); }

    engine::testing::TestEngine test{0.1f};
    SceneObject* root = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    Image* icon = nullptr;
};

TEST_F(SyncButtonTest, CreatedNonInteractableShowsTheDisabledTintAtOnce) {
    MakeButton(Transition::ColorTint, false, 0.5f);
    root->AddComponent<SyncButtonColor>();
    Activate();
    ExpectColor(label->Color(), kDisabled, "label before any frame");
    ExpectColor(icon->Color(), Color(0.39f, 0.39f, 0.39f, 0.5f), "icon: recorded times disabled");
    // One second is twice the fade time. A fade started here by mistake would multiply the tint in
    // a second time, to about 0.61.
    test.RunFrames(10);
    ExpectColor(label->Color(), kDisabled, "the dropped first state starts no fade");
}

TEST_F(SyncButtonTest, InteractableChangesFadeToTheDisabledTintAndBack) {
    MakeButton(Transition::ColorTint, true, 0.5f);
    root->AddComponent<SyncButtonColor>();
    Activate();
    // Puts the initial state behind, so that the switch below counts as a change and fades instead
    // of being applied at once.
    test.RunFrame();
    button->Interactable(false);
    // After 0.3 s of a 0.5 s fade alpha must lie strictly between 1 and 0.5. The range, rather
    // than an exact value, leaves room for when the change is noticed.
    test.RunFrames(3);
    const Color mid = label->Color();
    EXPECT_LT(mid.a, 1.0f);
    EXPECT_GT(mid.a, 0.5f);
    test.RunFrames(5);
    ExpectColor(label->Color(), kDisabled, "label disabled");
    ExpectColor(icon->Color(), Color(0.39f, 0.39f, 0.39f, 0.5f), "icon disabled");
    button->Interactable(true);
    test.RunFrames(8);
    ExpectColor(label->Color(), Color::White(), "label back to its recorded colour");
    ExpectColor(icon->Color(), Color(0.5f, 0.5f, 0.5f, 1), "icon back");
}

TEST_F(SyncButtonTest, ADisabledFadeTakesTheColourOfTheMomentNotTheRecordedOne) {
    MakeButton(Transition::ColorTint, true, 0.5f);
    auto* sync = root->AddComponent<SyncButtonColor>();
    Activate();
    // Changed after activation, so the recorded colour stays white while the current one is grey.
    // The fade then ends at 0.5 * 0.78 = 0.39, whereas the immediate change starts from white and
    // gives 0.78.
    label->Color(Color(0.5f, 0.5f, 0.5f, 1));
    sync->ChangeDisabledColor();
    test.RunFrames(8);
    ExpectColor(label->Color(), Color(0.39f, 0.39f, 0.39f, 0.5f), "current times disabled");
    sync->ImmediateChangeDisabledColor();
    ExpectColor(label->Color(), kDisabled, "recorded times disabled");
}

TEST_F(SyncButtonTest, OffAndOnWithinOneFrameChangesNothing) {
    MakeButton(Transition::ColorTint, true, 0.5f);
    root->AddComponent<SyncButtonColor>();
    Activate();
    test.RunFrame();
    button->Interactable(false);
    // No frame runs between the two calls, and the state is the same as before when the next frame
    // looks at it, so no fade begins.
    button->Interactable(true);
    test.RunFrames(8);
    ExpectColor(label->Color(), Color::White(), "untouched");
}

TEST_F(SyncButtonTest, OtherTransitionsLeaveTheGraphicsAlone) {
    // Covers the transitions other than ColorTint. Both changes of Interactable and the direct
    // call must leave the label white, even though the button starts out disabled.
    for (Transition t : {Transition::SpriteSwap, Transition::Animation, Transition::None}) {
        MakeButton(t, false, 0.5f);
        auto* sync = root->AddComponent<SyncButtonColor>();
        Activate();
        test.RunFrame();
        button->Interactable(true);
        test.RunFrame();
        button->Interactable(false);
        test.RunFrames(8);
        sync->ImmediateChangeDisabledColor();
        ExpectColor(label->Color(), Color::White(), "inert");
    }
}

TEST_F(SyncButtonTest, PressTintsDragOutRestoresDragInTintsAgainReleaseOutsideRestores) {
    MakeButton(Transition::ColorTint, true, 0.1f);
    auto* pressed = root->AddComponent<SyncButtonPressedColor>();
    Activate();
    PointerEventData e;
    pressed->OnPointerDown(e);
    // The fade lasts one frame; the second frame is slack.
    test.RunFrames(2);
    ExpectColor(label->Color(), kPressed, "pressed in 0.1 s");
    // The icon's grey times the pressed tint: 0.5 * 0.5, 0.5 * 0.6 and 0.5 * 0.7.
    ExpectColor(icon->Color(), Color(0.25f, 0.3f, 0.35f, 1), "icon times pressed");
    pressed->OnPointerExit(e);
    test.RunFrames(2);
    ExpectColor(label->Color(), Color::White(), "dragged out");
    // The press outlives the pointer leaving the button, so coming back tints again without a new
    // pointer down.
    pressed->OnPointerEnter(e);
    test.RunFrames(2);
    ExpectColor(label->Color(), kPressed, "dragged in again");
    pressed->OnPointerExit(e);
    test.RunFrames(2);
    // The colour was already restored by the exit; what the release must still do is clear the
    // pressed state, or the enter below would tint again.
    pressed->OnPointerUp(e);
    test.RunFrames(2);
    ExpectColor(label->Color(), Color::White(), "released outside");
    EXPECT_FALSE(pressed->IsPressed());
    pressed->OnPointerEnter(e);
    test.RunFrames(2);
    ExpectColor(label->Color(), Color::White(), "enter without a press does nothing");
}

TEST_F(SyncButtonTest, ANewPressedChangeStopsTheRunningFades) {
    MakeButton(Transition::ColorTint, true, 0.1f);
    auto* pressed = root->AddComponent<SyncButtonPressedColor>();
    // Slowed down to ten frames so that the release can fall in the middle of the press fade.
    pressed->fadeDuration = 1.0f;
    Activate();
    PointerEventData e;
    pressed->OnPointerDown(e);
    test.RunFrames(5);
    pressed->OnPointerUp(e);
    // The abandoned press fade would have had 0.5 s left and the release fade needs 1 s; 1.2 s
    // covers both, so a press fade still running would have disturbed the colour by now.
    test.RunFrames(12);
    ExpectColor(label->Color(), Color::White(), "the release fade was not fought by the press fade");
}

}  // namespace
