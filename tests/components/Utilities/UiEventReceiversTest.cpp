/*
 * Checks that UI events lead to sounds and vibrations, and that a one-shot action runs and cleans
 * up after itself. The tests raise the button, toggle and slider events directly instead of
 * simulating input, then read the results through the sound fixture.
 */
#include "components/Utilities/ButtonEventReceiver.h"
#include "components/Utilities/OneActionComponent.h"
#include "components/Utilities/SliderEventReceiver.h"
#include "components/Utilities/ToggleEventReceiver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class UiEventReceiversTest : public receivers_test::SoundFixture {};

TEST_F(UiEventReceiversTest, AClickPlaysRandomSoundRandomVoiceFixedSoundThenVibrates) {
    SceneObject* object = SceneObject::Create("Button");
    // The receiver is filled in while its object is inactive, so it is fully configured when it is
    // first enabled. The toggle and slider tests do the same.
    object->SetActive(false);
    auto* button = object->AddComponent<Button>();
    auto* receiver = object->AddComponent<ButtonEventReceiver>();
    receiver->randomPlaySEFilenames = {"Se/A.wav", "Se/B.wav"};
    // A list of one makes the random pick predictable, so the voice can be compared exactly.
    receiver->randomPlayVoiceFilenames = {"Voice/V2.wav"};
    receiver->onClickPlaySEFilename = "Se/C.wav";
    receiver->vibrationType = VibrationType::Triple;
    object->SetActive(true);
    button->OnClick().Invoke();
    const std::vector<std::string> effects = Effects();
    ASSERT_EQ(effects.size(), 2u);
    // Either entry is a valid random pick. The position is fixed, though: the random effect starts
    // before the fixed one.
    EXPECT_TRUE(effects[0] == "A" || effects[0] == "B");
    EXPECT_EQ(effects[1], "C");
    EXPECT_EQ(Voices(), std::vector<std::string>{"V2"});
    EXPECT_EQ(Vibrations(), 1u);
}

// Sounds and vibration are independent: empty sound fields do not stop the vibration.
TEST_F(UiEventReceiversTest, AClickWithoutSoundsStillVibrates_NoneDoesNot) {
    SceneObject* object = SceneObject::Create("Button");
    object->SetActive(false);
    auto* button = object->AddComponent<Button>();
    auto* receiver = object->AddComponent<ButtonEventReceiver>();
    receiver->vibrationType = VibrationType::OnceStrong;
    object->SetActive(true);
    button->OnClick().Invoke();
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(Voices().empty());
    EXPECT_EQ(Vibrations(), 1u);
    // Changed while the object is active, so the receiver has to read the type at each click. The
    // count staying at 1 shows that None adds nothing.
    receiver->vibrationType = VibrationType::None;
    button->OnClick().Invoke();
    EXPECT_EQ(Vibrations(), 1u);
}

TEST_F(UiEventReceiversTest, AToggleGivesFeedbackOnlyWhenTurningOn) {
    SceneObject* object = SceneObject::Create("Toggle");
    object->SetActive(false);
    auto* toggle = object->AddComponent<Toggle>();
    auto* receiver = object->AddComponent<ToggleEventReceiver>();
    receiver->onClickPlaySEFilename = "Se/A.wav";
    receiver->vibrationType = VibrationType::Once;
    object->SetActive(true);
    // The value is passed to the event by hand, so the feedback has to follow the event's
    // argument: false gives nothing, true gives one sound and one vibration.
    toggle->OnValueChanged().Invoke(false);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(Vibrations(), 0u);
    toggle->OnValueChanged().Invoke(true);
    EXPECT_EQ(Effects(), std::vector<std::string>{"A"});
    EXPECT_EQ(Vibrations(), 1u);
}

TEST_F(UiEventReceiversTest, EverySliderChangePlays) {
    SceneObject* object = SceneObject::Create("Slider");
    object->SetActive(false);
    auto* slider = object->AddComponent<Slider>();
    object->AddComponent<SliderEventReceiver>()->onClickPlaySEFilename = "Se/B.wav";
    object->SetActive(true);
    // Both plays are still listed at the end because the clips last four seconds and no frame runs
    // in between.
    slider->OnValueChanged().Invoke(0.2f);
    slider->OnValueChanged().Invoke(0.4f);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"B", "B"}));
}

// The component waits without an action, and setting one does not run it at once. The next frame
// runs it and destroys the whole object, so the component pointer must not be used after that
// frame. The extra frames confirm that the count stays at 1.
TEST_F(UiEventReceiversTest, OneActionRunsOnTheNextFrameOnceThenItsObjectGoes) {
    SceneObject* object = SceneObject::Create("Once");
    auto* once = object->AddComponent<OneActionComponent>();
    Ptr<SceneObject> handle(object);
    test.RunFrame();
    EXPECT_TRUE(handle) << "nothing to do yet";
    int runs = 0;
    once->SetAction([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    test.RunFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle);
    test.RunFrames(2);
    EXPECT_EQ(runs, 1);
}

}  // namespace
