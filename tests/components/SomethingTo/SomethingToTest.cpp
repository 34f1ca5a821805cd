/*
 * Tests the tween components that share the SomethingTo base: position, scale, colour and
 * rotation. Each test makes a component on a fresh object, starts a change and steps frames of 0.1
 * s, so a duration of 1 s is ten frames. The shared rules are checked mostly through MoveTo: when
 * the first write happens, that the end is exact, and when the callback runs. The colour and
 * rotation tests then cover what is particular to those types.
 */
#include "components/SomethingTo/ImageColorTo.h"
#include "components/SomethingTo/LocalScaleTo.h"
#include "components/SomethingTo/MoveTo.h"
#include "components/SomethingTo/RotateTo.h"
#include "components/SomethingTo/RotateToZ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Image.h"
#include "foundation/Extensions/KeyCurveExtensions.h"

using namespace engine;

namespace {

class SomethingToTest : public ::testing::Test {
protected:
    // The position is set before the component is added, because MoveTo records its starting
    // position on creation.
    template <class T>
    T* Make(Vector3 position = {}) {
        SceneObject* o = SceneObject::Create("Tweened");
        o->GetTransform().Position(position);
        return o->AddComponent<T>();
    }

    /// The x written on each frame until the tween ends (at most 100 frames).
    std::vector<float> RunX(SomethingTo& tween) {
        // Each x is read after its frame, so the last entry is the final value. The cap keeps a
        // tween that never ends from hanging the test.
        std::vector<float> xs;
        for (int i = 0; i < 100 && tween.IsRunning(); ++i) {
            test.RunFrame();
            xs.push_back(tween.GetTransform()->Position().x);
        }
        return xs;
    }

    engine::testing::TestEngine test{0.1f};
};

TEST_F(SomethingToTest, LinearMoveWritesEachFrameAndEndsExactlyWithOneCallback) {
    auto* move = Make<MoveTo>();
    int called = 0;
    move->ChangePosition(
        {10, 0, 0}, 2.0f, [&] { ++called; }, EasingType::Linear);
    EXPECT_FLOAT_EQ(move->GetTransform()->Position().x, 0) << "nothing before the first frame";
    std::vector<float> xs = RunX(*move);
    // 2 s in steps of 0.1 s is 20 frames, and 10 units over 20 frames is 0.5 a frame.
    ASSERT_EQ(xs.size(), 20u);
    for (size_t i = 0; i + 1 < xs.size(); ++i) EXPECT_NEAR(xs[i], 0.5f * (i + 1), 1e-4f) << i;
    // Compared exactly, unlike the steps before it: the target itself has to be written at the
    // end, not a blend that carries rounding from the summed frame times.
    EXPECT_EQ(xs.back(), 10.0f);
    EXPECT_EQ(called, 1);
    // Further frames show that a finished tween does not call back again.
    test.RunFrames(3);
    EXPECT_EQ(called, 1);
}

TEST_F(SomethingToTest, SmoothMoveFollowsTheEaseCurveAndStartsSlower) {
    auto* move = Make<MoveTo>();
    move->ChangePosition({10, 0, 0}, 2.0f, EasingType::Smooth);
    std::vector<float> xs = RunX(*move);
    ASSERT_EQ(xs.size(), 20u);
    EXPECT_LT(xs[0], 0.5f);
    // After frame i + 1 the tween is 0.1 * (i + 1) / 2 = 0.05 * (i + 1) of the way, which is where
    // the curve is sampled.
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        EXPECT_NEAR(xs[i], 10 * KeyCurveExtensions::Smooth01.Evaluate(0.05f * (i + 1)), 1e-3f) << i;
    EXPECT_EQ(xs.back(), 10.0f);
}

TEST_F(SomethingToTest, StopLeavesThePropertyWhereItIsWithoutTheCallback) {
    auto* scale = Make<LocalScaleTo>();
    int called = 0;
    scale->ChangeLocalScale(
        {1, 1, 1}, {3, 3, 3}, 1.0f, [&] { ++called; }, EasingType::Linear);
    test.RunFrames(5);
    scale->Stop();
    const Vector3 at = scale->GetTransform()->LocalScale();
    test.RunFrames(10);
    // Half of 1 s has passed, so the scale is halfway from 1 to 3.
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_EQ(scale->GetTransform()->LocalScale().x, at.x);
    EXPECT_EQ(called, 0);
}

TEST_F(SomethingToTest, ANewStartReplacesTheRunningTweenAndItsCallback) {
    auto* move = Make<MoveTo>();
    int first = 0, second = 0;
    move->ChangePosition(
        {10, 0, 0}, 1.0f, [&] { ++first; }, EasingType::Linear);
    test.RunFrames(5);
    move->ChangePosition(
        {0, 0, 0}, 0.5f, [&] { ++second; }, EasingType::Linear);
    // Ten frames are enough for either tween to finish: the second needs five, and the first had
    // five left. A zero count for the first callback thus means it was dropped, not merely late.
    test.RunFrames(10);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(move->GetTransform()->Position().x, 0.0f);
}

TEST_F(SomethingToTest, ZeroIntervalEndsOnTheNextFrameAndANegativeOneIsRefused) {
    struct Case {
        float interval;
        int errors;
    };
    // Both intervals reach the target and call back within one frame; the negative one also logs
    // an error.
    for (const Case c : {Case{0.0f, 0}, Case{-1.0f, 1}}) {
        // The log is shared by both cases, so it is emptied to count the errors of this case
        // alone.
        test.Logs().Clear();
        auto* move = Make<MoveTo>();
        int called = 0;
        move->ChangePosition(
            {4, 0, 0}, c.interval, [&] { ++called; }, EasingType::Linear);
        test.RunFrame();
        EXPECT_EQ(move->GetTransform()->Position().x, 4.0f) << c.interval;
        EXPECT_EQ(called, 1) << c.interval;
        EXPECT_EQ(test.Logs().Count(LogLevel::Error), c.errors) << c.interval;
    }
}

TEST_F(SomethingToTest, TimeScaleZeroFreezesTheTween) {
    auto* move = Make<MoveTo>();
    move->ChangePosition({10, 0, 0}, 1.0f, EasingType::Linear);
    test.RunFrames(2);
    Time::TimeScale(0);
    test.RunFrames(5);
    // Two frames of a 1 s move over 10 units give 2; the five frozen frames add nothing, yet the
    // tween still counts as running.
    EXPECT_NEAR(move->GetTransform()->Position().x, 2.0f, 1e-4f);
    EXPECT_TRUE(move->IsRunning());
    Time::TimeScale(1);
}

TEST_F(SomethingToTest, MoveToRemembersItsPositionOnCreation) {
    auto* move = Make<MoveTo>({1, 2, 3});
    move->ChangePosition({5, 5, 5}, 0.1f, EasingType::Linear);
    test.RunFrames(2);
    // Read after the move has ended, so this is the remembered start and not the current position.
    EXPECT_EQ(move->InitializePosition(), Vector3(1, 2, 3));
}

TEST_F(SomethingToTest, ImageColorStartFormsShowTheStartAtOnceTheOthersWait) {
    auto* tween = Make<ImageColorTo>();
    auto* image = tween->GetComponent<Image>();
    // No Image was added by hand, so the tween component has to bring its own.
    ASSERT_NE(image, nullptr);
    image->Color(Color::White());
    tween->ChangeColor(Color::Black(), 1.0f);
    EXPECT_EQ(image->Color(), Color::White()) << "nothing until the next frame";
    test.RunFrames(5);
    EXPECT_NEAR(image->Color().r, 0.5f, 1e-4f);

    int called = 0;
    tween->ChangeColor(Color(1, 0, 0, 1), Color(0, 0, 1, 0), 0.2f, [&] { ++called; });
    EXPECT_EQ(image->Color(), Color(1, 0, 0, 1)) << "the start colour at once";
    // The tween needs two frames; the third checks that the end colour holds and the callback is
    // not repeated.
    test.RunFrames(3);
    EXPECT_EQ(image->Color(), Color(0, 0, 1, 0));
    EXPECT_EQ(called, 1);

    tween->ChangeColor(Color::White(), 1.0f);
    test.RunFrame();
    // The form with a colour alone writes at once but leaves the 1 s tween to white running, so
    // the next frame paints over the green.
    tween->ChangeColor(Color::Green());
    EXPECT_EQ(image->Color(), Color::Green()) << "set at once";
    test.RunFrame();
    EXPECT_NE(image->Color(), Color::Green()) << "the running tween was not stopped";
}

TEST_F(SomethingToTest, RotateToZTurnsAboutTheOwnForwardAxisRelativeToTheStart) {
    auto* rotate = Make<RotateToZ>();
    rotate->GetTransform()->Rotation(Quaternion::Euler(0, 0, 30));
    rotate->ChangeRotation(90, 1.0f, EasingType::Linear);
    test.RunFrames(10);
    EXPECT_NEAR(rotate->GetTransform()->Rotation().EulerAngles().z, 120.0f, 1e-3f);
    // The angle is added to the rotation at the time of the call: 30 + 90 = 120, and from there
    // 120 + 90 = 210.
    rotate->ChangeRotation(90, 1.0f, EasingType::Linear);
    test.RunFrames(10);
    EXPECT_NEAR(rotate->GetTransform()->Rotation().EulerAngles().z, 210.0f, 1e-3f);

    // About its own axis: tilted forward, the turn is not about the world z.
    rotate->GetTransform()->Rotation(Quaternion::Euler(0, 90, 0));
    rotate->ChangeRotation(90, 0.5f, EasingType::Linear);
    test.RunFrames(5);
    const Vector3 up = rotate->GetTransform()->Rotation() * Vector3(0, 1, 0);
    // A yaw of 90 points forward along world x, so a quarter turn about it carries up onto the z
    // axis. A turn about world z would leave up.z at 0. The sign is ignored, so the direction of
    // the turn is not checked here.
    EXPECT_NEAR(std::fabs(up.z), 1.0f, 1e-4f) << "turned about world x, the object's forward";
}

TEST_F(SomethingToTest, RotateToBlendsComponentWiseAndNormalises) {
    auto* rotate = Make<RotateTo>();
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    rotate->ChangeRotation(target, 1.0f, EasingType::Linear);
    test.RunFrames(5);
    const Quaternion half = rotate->GetTransform()->Rotation();
    // The start is the identity (0, 0, 0, 1), which is why half a w of 1 is added. For this target
    // y is 0.354 and w 0.854 before normalising, and about 0.383 and 0.924 after.
    const Quaternion expect =
        Quaternion::Normalize({0.5f * target.x, 0.5f * target.y, 0.5f * target.z, 0.5f + 0.5f * target.w});
    EXPECT_NEAR(half.y, expect.y, 1e-5f);
    EXPECT_NEAR(half.w, expect.w, 1e-5f);
    test.RunFrames(5);
    EXPECT_TRUE(rotate->GetTransform()->Rotation() == target);
}

}  // namespace
