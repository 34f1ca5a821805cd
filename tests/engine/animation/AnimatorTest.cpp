/*
 * Drives an Animator by hand through Update, or through the engine's frames, and checks its state
 * queries, scene objects, journal and logs. The fixture loads a controller from a JSON file and
 * puts the animator and a StepReceiver on the same object, with a child body for curves to move.
 * State and transition changes show up in the journal, which is why exact sequences are compared.
 * Two tests swap in a small controller built in code, because they need curves of their own.
 */
#include "engine/animation/Animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>

#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/TestEngine.h"
#include "tests/engine/animation/AnimationTestTypes.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        auto loaded = AnimatorController::FromFile(FixturePath("locomotion.controller.json"));
        ASSERT_TRUE(loaded) << loaded.error;
        controller = std::move(loaded.asset);
        object = SceneObject::Create("Hero");
        body = SceneObject::Create("Body");
        // The body has to be a child of the animated object, since curves address it by path, as
        // in "Body".
        body->GetTransform().SetParent(&object->GetTransform(), false);
        receiver = object->AddComponent<StepReceiver>();
        animator = object->AddComponent<Animator>();
        // The animator is given a raw pointer while the fixture's unique_ptr keeps ownership, so
        // the controller must stay alive for as long as a test updates the animator.
        animator->Controller(controller.get());
    }

    // The root's local x is what tests read to see how two states were mixed.
    float X() const { return object->GetTransform().LocalPosition().x; }

    TestEngine engine;
    std::unique_ptr<AnimatorController> controller;
    SceneObject* object = nullptr;
    SceneObject* body = nullptr;
    StepReceiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST(AnimationHashTest, IsCrc32AsSignedIntAndNamesFullPaths) {
    EXPECT_EQ(Animator::StringToHash("hello"), static_cast<int>(0x3610A686u));
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_EQ(Animator::StringToHash("RandomInt"), static_cast<int>(0xEF732D8Eu));  // negative ids are normal
    AnimatorStateInfo info;
    info.shortNameHash = Animator::StringToHash("Idle");
    info.fullPathHash = Animator::StringToHash("Base Layer.Idle");
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_FALSE(AnimatorStateInfo{}.IsName(""));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateAndCountsNormalizedTimeAcrossLoops) {
    // Asked before the first Update: the default state is current as soon as the controller is
    // assigned.
    auto info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.length, 1.f);
    EXPECT_TRUE(info.loop);
    animator->Update(0.5f);
    animator->Update(1.0f);
    // Normalised time is not wrapped: 0.5 s + 1.0 s in a 1 s state gives 1.5, one whole loop plus
    // half of the next.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 1.5f);
    // A state without a clip times as one second.
    EXPECT_TRUE(animator->GetCurrentStateInfo(1).IsName("Face.Blink"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(1).normalizedTime, 1.5f);
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Face"), 1);
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeBlendsThenLandsWithTheStateTimeItRan) {
    animator->Update(0.1f);
    // Both times are in seconds here: a 0.5 s blend on layer 0, with Run entered 0.2 s into its
    // clip.
    animator->CrossFadeInFixedTime("Run", 0.5f, 0, 0.2f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextStateInfo(0).IsName("Run"));
    EXPECT_FLOAT_EQ(animator->GetNextStateInfo(0).normalizedTime, 0.1f);  // 0.2 s of a 2 s state

    animator->Update(0.25f);  // half-way: Idle's x is 0, Run's is 2 * (0.2 + 0.25) = 0.9
    EXPECT_NEAR(X(), 0.45f, 1e-5f);
    EXPECT_NEAR(body->GetTransform().LocalScale().y, 1.45f, 1e-5f);  // only Run animates the body

    animator->Update(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    auto info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    // Run kept advancing during the blend, so it lands at 0.2 s + 0.5 s = 0.7 s, which is 0.35 of
    // its 2 s. Its x is then 2 * 0.7 = 1.4, with nothing of Idle left.
    EXPECT_FLOAT_EQ(info.normalizedTime, (0.2f + 0.5f) / 2.f);
    EXPECT_NEAR(X(), 1.4f, 1e-5f);
    // With the transition over there is no next state, and the query returns an info whose hashes
    // are zero.
    EXPECT_EQ(animator->GetNextStateInfo(0).shortNameHash, 0);
}

TEST_F(AnimatorTest, CrossFadeDurationIsAPartOfTheCurrentStateLength) {
    animator->CrossFade("Run", 0.5f, 0, 0.f);  // Idle lasts 1 s: a 0.5 s blend
    // The two updates bracket the end of the blend: 0.49 s is still inside it and 0.51 s is past
    // it.
    animator->Update(0.49f);
    EXPECT_TRUE(animator->IsInTransition(0));
    animator->Update(0.02f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTest, PlayCases) {
    animator->SetFloat("Speed", 0.1f);  // neither Idle -> Run nor Run -> Idle
    animator->Update(0.3f);
    animator->Play("Run", -1, 0.25f);  // layer -1 finds the layer; the time is normalised
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.25f);

    animator->Update(0.5f);
    // The 0.5 s update added a quarter of Run's 2 s to the 0.25 it started from. Calling Play
    // without a time on the state already playing must not rewind that to 0.
    animator->Play("Run");  // the state playing keeps its time
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);

    animator->Play(0, 0, 0.f);  // hash 0: the current state, restarted
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.f);

    animator->Play(Animator::StringToHash("Base Layer.Idle"), 0, 0.5f);  // full-path hashes work too
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));

    // An unknown name logs a warning and leaves both the state and its time as they were.
    animator->Play("Nowhere", 0);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "no state"));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, ParametersByNameAndIdWithDefaultsAndBadNames) {
    EXPECT_TRUE(animator->GetBool("IsOpen"));
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    animator->SetFloat(Animator::StringToHash("Speed"), 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetBool("Jump"));  // triggers read as bools
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->GetBool("Jump"));

    animator->SetFloat("Missing", 1.f);
    // The refused SetFloat does not create the parameter, so reading it gives 0 and the count
    // below stays at four: Speed, Count, IsOpen and Jump.
    EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.f);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "does not exist"));
    animator->SetInteger("Speed", 4);  // wrong type: nothing changes
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->ParameterCount(), 4);
}

// Walks through three kinds of transition in turn: one started by a condition and blended, one
// from any state on a trigger, and one that waits for an exit time. The order matters, because
// each step starts in the state the previous one reached.
TEST_F(AnimatorTest, ConditionsExitTimesAndTriggersDriveTransitions) {
    animator->Update(0.1f);
    animator->SetFloat("Speed", 1.f);
    animator->Update(0.1f);  // Idle -> Run starts
    EXPECT_TRUE(animator->IsInTransition(0));
    // Run becomes the current state only when the blend has finished; until then it is the next
    // state.
    animator->Update(0.25f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Run"));

    animator->SetTrigger("Jump");
    animator->Update(0.1f);  // from any state, at once
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Jump"));
    EXPECT_FALSE(animator->GetBool("Jump"));  // used up by the transition
    // Speed goes back to 0 so that Idle does not leave for Run again once Jump has returned to it.
    animator->SetFloat("Speed", 0.f);
    animator->Update(0.3f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Jump"));  // exit time 1 not reached
    animator->Update(0.3f);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
}

// In a blend the next state enters when the blend starts and the old one exits when it ends, hence
// run:enter before idle:exit. Play has no blend, so there the exit comes before the enter.
TEST_F(AnimatorTest, BehavioursHearEnterAndExitInOrder) {
    animator->Update(0.1f);
    animator->CrossFadeInFixedTime("Run", 0.2f);
    animator->Update(0.1f);
    animator->Update(0.1f);
    animator->Play("Jump");
    // Play alone announces nothing; a zero-length update delivers the pending callbacks without
    // moving time on.
    animator->Update(0.f);
    EXPECT_THAT(Journal(), ElementsAre("idle:enter", "run:enter", "idle:exit", "run:exit", "jump:enter"));
    EXPECT_NE(animator->GetBehaviour<RecordingBehaviour>(), nullptr);
    EXPECT_EQ(animator->GetBehaviours<RecordingBehaviour>().size(), 3u);
    EXPECT_EQ(animator->GetBehaviours<RecordingBehaviour>()[1]->label, "run");
    // Both updates of the 0.2 s blend reached Run, although Idle was still the current state
    // during the first. The last update went to Jump.
    EXPECT_EQ(animator->GetBehaviours<RecordingBehaviour>()[1]->updates, 2);
}

// Callbacks wait for an update, so Run, replaced before one came, gets neither enter nor exit. The
// default Idle state is not announced either, for the same reason.
TEST_F(AnimatorTest, StateLeftBeforeItPlayedIsNeverAnnounced) {
    animator->Play("Run");
    animator->Play("Jump");
    animator->Update(0.f);
    EXPECT_THAT(Journal(), ElementsAre("jump:enter"));
}

TEST_F(AnimatorTest, EventsCallRegisteredMethodsWithTheirArgumentOncePerPass) {
    animator->SetFloat("Speed", 0.1f);
    // Idle's event sits at 0.5: the time stops short of it at 0.4, passes it on the way to 0.6,
    // and passes it again between 0.6 and 1.6.
    animator->Update(0.4f);
    EXPECT_THAT(Journal(), ElementsAre("idle:enter"));
    animator->Update(0.2f);
    animator->Update(1.0f);  // crosses 1.5, the next loop's 0.5
    EXPECT_THAT(Journal(), ElementsAre("idle:enter", "OnStep(7)", "OnStep(7)"));

    Journal().clear();
    animator->Play("Run", 0, 0.f);
    // An update that ends exactly on the event fires it, and the next one, starting at that same
    // time, must not fire it again. The journal also shows that the event is called before the
    // state callbacks of the same update.
    animator->Update(1.0f);  // the event sits at 1.0 exactly
    animator->Update(0.5f);
    EXPECT_THAT(Journal(), ElementsAre("OnFootfall(left,2,0.500000)", "idle:exit", "run:enter"));
}

TEST_F(AnimatorTest, EventWithoutAReceiverIsAnError) {
    // Removed at once, so the component is already gone when the update passes the event at 0.5.
    DestroyImmediate(receiver);
    animator->Update(0.6f);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "OnStep"));
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "no receiver"));
}

TEST_F(AnimatorTest, CurvesWriteRegisteredFieldsAndMissingTargetsWarnOnce) {
    auto* tint = object->AddComponent<Tint>();
    auto clip = std::make_shared<AnimationClip>();
    clip->Length(1.f);
    // Falls from 1 to 0 over the second, so 0.26 s gives an alpha of 0.74. The other channels have
    // no curve and must keep their values, which the check on red covers.
    clip->SetCurve("", "color.a", KeyframeCurve::Linear(0, 1, 1, 0));
    clip->SetCurve("", "Tests.Tint.level", KeyframeCurve::Linear(0, 0, 1, 10));
    // This curve and the last one cannot be bound: there is no child called Nobody, and Tint has
    // no field called nothing.
    clip->SetCurve("Nobody", "localPosition.x", KeyframeCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "Tests.Tint.nothing", KeyframeCurve::Linear(0, 0, 1, 1));
    AnimatorController own;
    own.AddLayer("Base");
    own.AddState(0, "Fade", clip);
    animator->Controller(&own);

    animator->Update(0.26f);
    // Applies the curves a second time at the same moment. The applied callback runs again, giving
    // 2, while the two bad curves do not repeat their warnings, so that count also stays at 2.
    animator->Update(0.f);
    EXPECT_NEAR(tint->color.a, 0.74f, 1e-5f);
    EXPECT_FLOAT_EQ(tint->color.r, 1.f);
    EXPECT_EQ(tint->level, 3);  // 2.6 rounds to the nearest integer
    EXPECT_EQ(tint->applied, 2);
    EXPECT_EQ(engine.Logs().Count(LogLevel::Warning), 2);
}

// An arm raised past 90 degrees about one axis: the angles read back from such a rotation are another triple
// ((30, 180, 180) for (150, 0, 0)), and mixing the animated x into that triple turned the arm the other way.
TEST_F(AnimatorTest, OneAnimatedAngleStaysOnItsAxisPastNinetyDegrees) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Length(1.f);
    clip->SetCurve("Body", "localEulerAngles.x", KeyframeCurve::Linear(0, 0, 1, 170));
    AnimatorController own;
    own.AddLayer("Base");
    own.AddState(0, "Raise", clip);
    animator->Controller(&own);

    for (int frame = 1; frame <= 10; ++frame) {
        animator->Update(0.1f);
        const float x = 170.f * Mathf::Min(frame * 0.1f, 1.f);
        const Quaternion expected = Quaternion::Euler(x, 0, 0);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. A value above 0.9999 means the two rotations differ by less than about 1.6
        // degrees.
        EXPECT_GT(std::abs(Quaternion::Dot(body->GetTransform().LocalRotation(), expected)), 0.9999f)
            << "frame " << frame << ", x " << x;
    }
    // A rotation set from outside is read back again.
    body->GetTransform().LocalEulerAngles({0, 90, 0});
    // Only x has a curve, so it stays at 170 while y is taken from the 90 just set; the angles
    // remembered from earlier frames must not overwrite that.
    animator->Update(0.f);
    EXPECT_GT(std::abs(Quaternion::Dot(body->GetTransform().LocalRotation(), Quaternion::Euler(170, 90, 0))), 0.9999f);
}

TEST_F(AnimatorTest, AdvancesInTheFrameOnItsClock) {
    engine.RunFrames(36);  // 0.6 s
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.6f, 1e-4f);
    EXPECT_THAT(Journal(), ElementsAre("idle:enter", "OnStep(7)"));

    // A time scale of 0 freezes an animator on scaled time. After the switch to unscaled time, 24
    // frames add 0.4 s and bring 0.6 to 1.0.
    Time::TimeScale(0.f);
    engine.RunFrames(30);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.6f, 1e-4f);
    animator->UpdateMode(AnimatorUpdateMode::UnscaledTime);
    engine.RunFrames(24);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 1.0f, 1e-4f);
    // The scale is set through a static call, so it is put back before the test ends.
    Time::TimeScale(1.f);
}

TEST_F(AnimatorTest, ReenablingRestartsFromTheDefaultStateAndParameterDefaults) {
    animator->SetFloat("Speed", 3.f);
    animator->Play("Run", 0, 0.5f);
    engine.RunFrame();
    object->SetActive(false);
    engine.RunFrames(10);
    object->SetActive(true);
    // No frame runs between enabling and these checks: the reset happens in SetActive itself, and
    // neither the state nor the parameter value from before survives it.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.f);
}

// Without a controller the queries return zeros, and Play and Update return normally, leaving a
// warning in the log.
TEST_F(AnimatorTest, WithoutAControllerQueriesAreEmptyAndCallsWarn) {
    auto* bare = SceneObject::Create("Bare")->AddComponent<Animator>();
    EXPECT_EQ(bare->GetCurrentStateInfo(0).fullPathHash, 0);
    EXPECT_EQ(bare->LayerCount(), 0);
    bare->Play("Idle");
    bare->Update(0.1f);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "no controller"));
}

}  // namespace
}  // namespace engine::testing
