/*
 * Steps a small animator controller frame by frame to pin when a wait for a state calls back. The
 * fixture builds the states and one animator, a test starts a wait, and the frames it then runs
 * move both the animator and the wait forward. The callback comes in a later frame and a single
 * time, and it is dropped when the object or the animator is destroyed.
 */
#include "foundation/Extensions/MyLib/AnimatorExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using MyLib::Extensions::AnimatorExtensions;

namespace {

/// A dialog-like controller: "None" (default), "Open" that runs into "Wait" after one pass, and "Close".
class AnimatorWaitTest : public ::testing::Test {
protected:
    AnimatorWaitTest() {
        controller.AddLayer("Base Layer");
        controller.AddState(0, "None");
        controller.AddState(0, "Open");
        controller.AddState(0, "Wait");
        AnimatorStateTransition toWait;
        // The target is an index in the order of the AddState calls: 2 is "Wait", and states[1]
        // below is "Open". Reordering those calls would redirect the transition.
        toWait.destination = 2;
        toWait.hasExitTime = true;
        toWait.exitTime = 1;
        controller.Layers()[0].states[1].transitions.push_back(toWait);
        animator = object->AddComponent<Animator>();
        animator->Controller(&controller);
    }

    std::function<void()> Count() {
        return [this] { ++calls; };
    }

    // Members are initialised in the order of declaration, so the engine is up before
    // SceneObject::Create runs for object.
    engine::testing::TestEngine test{0.25f};
    AnimatorController controller;
    SceneObject* object = SceneObject::Create("Dialog");
    Animator* animator = nullptr;
    int calls = 0;
};

TEST_F(AnimatorWaitTest, ATargetStateAlreadyPlayingIsReportedOnlyAfterAFrame) {
    ASSERT_TRUE(animator->GetCurrentStateInfo(0).IsName("None"));
    // "None" is already playing, yet the callback has to wait for a frame, so a caller can finish
    // its own work after this call before it is called back.
    AnimatorExtensions::WaitForStateChange(*animator, "None", Count());
    EXPECT_EQ(calls, 0) << "never during the call";
    test.RunFrame();
    EXPECT_EQ(calls, 1);
    test.RunFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorWaitTest, CallsBackOnceTheAnimatorReachesTheState) {
    AnimatorExtensions::PlayAndWaitForStateChange(*animator, "Open", "Wait", Count());
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Open"));
    test.RunFrames(2);
    EXPECT_EQ(calls, 0) << "Open has not played through yet";
    // The limit makes a callback that doesn't come fail the test instead of running on without
    // end.
    ASSERT_TRUE(test.RunUntil([&] { return calls > 0; }, 20));
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Wait"));
    test.RunFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorWaitTest, NoCallbackOnceTheObjectOrTheAnimatorIsGone) {
    AnimatorExtensions::WaitForStateChange(*animator, "Wait", Count());
    test.RunFrame();
    // This wait has already been through a frame when its object goes, taking the animator with
    // it.
    engine::Destroy(object);
    test.RunFrames(3);
    EXPECT_EQ(calls, 0);

    SceneObject* other = SceneObject::Create("Other");
    auto* second = other->AddComponent<Animator>();
    second->Controller(&controller);
    AnimatorExtensions::WaitForStateChange(*second, "Wait", Count());
    // Here just the component goes, before any frame has run, while its object stays alive.
    engine::Destroy(second);
    test.RunFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 0);
}

TEST_F(AnimatorWaitTest, AnEmptyCallbackIsSkipped) {
    // The state is already reached, so the callback would be due in the next frame. Calling an
    // empty std::function throws, so the wait has to test it first.
    AnimatorExtensions::WaitForStateChange(*animator, "None", nullptr);
    test.RunFrames(2);
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 0);
}

}  // namespace
