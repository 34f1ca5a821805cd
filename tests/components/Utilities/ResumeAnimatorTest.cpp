/*
 * Checks that an animator's state and parameters survive its object being switched off and on. The
 * fixture builds a root with an animated model below it and a parameter asset that lists what to
 * save. The tests differ in whether a save was made through the root, and whether the model was
 * active at that moment, before the model is enabled again.
 */
#include "components/Utilities/ResumeAnimator.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "components/SomethingTo/AnimatorParameter.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// Holds the controller and parameter asset by value, because the components are given plain
// pointers to them. The engine is declared first, so it already exists when SetUp creates objects.
class ResumeAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto clip = std::make_shared<AnimationClip>();
        clip->Length(2.0f);
        controller.AddLayer("Base");
        controller.AddState(0, "Walk", clip);
        controller.AddState(0, "Run", clip);
        controller.AddParameter("Speed", AnimatorParameterType::Float);
        controller.AddParameter("Count", AnimatorParameterType::Int);
        controller.AddParameter("Open", AnimatorParameterType::Bool);
        controller.AddParameter("Jump", AnimatorParameterType::Trigger);
        // The position in this list is also the slot in the saved values. The NONE entry takes
        // slot 2, which puts Open in slot 3 and Jump in slot 4.
        asset.parameterInfos = {{ParameterType::FLOAT, Animator::StringToHash("Speed"), "Speed"},
                                {ParameterType::INT, Animator::StringToHash("Count"), "Count"},
                                {ParameterType::NONE, 0, "Nothing"},
                                {ParameterType::BOOL, Animator::StringToHash("Open"), "Open"},
                                {ParameterType::TRIGGER, Animator::StringToHash("Jump"), "Jump"}};

        root = SceneObject::Create("Root");
        model = SceneObject::Create("Model");
        model->GetTransform().SetParent(&root->GetTransform(), false);
        // The model stays inactive while it is wired up, so the first enable already sees the
        // controller and the parameter asset.
        model->SetActive(false);
        animator = model->AddComponent<Animator>();
        animator->Controller(&controller);
        resume = model->AddComponent<ResumeAnimator>();
        resume->parameter = &asset;
        model->SetActive(true);
    }
    AnimatorStateInfo State() const { return animator->GetCurrentStateInfo(0); }

    engine::testing::TestEngine test{0.1f};
    AnimatorController controller;
    AnimatorParameter asset;
    SceneObject* root = nullptr;
    SceneObject* model = nullptr;
    Animator* animator = nullptr;
    ResumeAnimator* resume = nullptr;
};

// One second of the two-second clip leaves the state near 0.5, so a fall back to 0 can only come
// from the disable and enable. No save was made, so there are no stored parameters either.
TEST_F(ResumeAnimatorTest, TheFirstEnableRestartsTheCurrentStateAndSetsNothing) {
    test.RunSeconds(1.0f);
    ASSERT_GT(State().normalizedTime, 0.3f);
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_TRUE(State().IsName("Walk"));
    EXPECT_NEAR(State().normalizedTime, 0.0f, 1e-4f);
    EXPECT_FALSE(resume->Parameters().has_value());
}

TEST_F(ResumeAnimatorTest, ASavedHierarchyResumesItsStatesAndParameters_TriggersAsBools) {
    animator->Play("Run", 0, 0.0f);
    test.RunSeconds(1.0f);
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Count", 4);
    animator->SetBool("Open", true);
    animator->SetTrigger("Jump");
    // In this test the call acts as the save: it walks down from the root and records the state
    // and parameters of the model's animator. The values are put back later, on enable.
    ResumeAnimator::RestoreAnimator(*root);
    const float saved = State().normalizedTime;
    ASSERT_GT(saved, 0.3f);
    ASSERT_TRUE(resume->Parameters().has_value());
    ASSERT_EQ(resume->Parameters()->size(), 5u);
    EXPECT_FALSE((*resume->Parameters())[2].has_value()) << "a NONE entry leaves its slot empty";
    // The trigger is stored as a bool. any_cast would throw if the slot held another type.
    EXPECT_TRUE(std::any_cast<bool>((*resume->Parameters())[4]));

    // Everything is changed while the hierarchy is off, so the values checked afterwards must come
    // from the save and not from what the animator happened to keep.
    root->SetActive(false);
    animator->Play("Walk", 0, 0.0f);
    animator->SetFloat("Speed", 0.0f);
    animator->SetInteger("Count", 0);
    animator->SetBool("Open", false);
    animator->ResetTrigger("Jump");
    root->SetActive(true);

    EXPECT_TRUE(State().IsName("Run"));
    EXPECT_NEAR(State().normalizedTime, saved, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Count"), 4);
    EXPECT_TRUE(animator->GetBool("Open"));
    // The trigger is read back through GetBool, matching the way it was stored.
    EXPECT_TRUE(animator->GetBool("Jump"));
}

TEST_F(ResumeAnimatorTest, InactiveDescendantsAreNotSaved) {
    model->SetActive(false);
    ResumeAnimator::RestoreAnimator(*root);
    EXPECT_FALSE(resume->Parameters().has_value());
}

}  // namespace
