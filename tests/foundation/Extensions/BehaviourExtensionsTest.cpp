/*
 * Checks the helpers that start waits, lerps and timers as routines on a behaviour. A test engine
 * advances frames of a chosen length, and the callbacks record the value, frame or physics step at
 * which they ran. Many helpers make their first call inside the start call itself, so several
 * tests look at the records before running a frame. Time scale, fixed step and maximum delta are
 * global settings that tests change before starting their routines.
 */
#include "foundation/Extensions/BehaviourExtensions.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Owner : public Behaviour {};

// A binary fraction: clocks add up exactly, so tick and end frames are exact.
constexpr float kFrame = 1.0f / 64.0f;

class BehaviourExtensionsTest : public ::testing::Test {
protected:
    engine::testing::TestEngine test{kFrame};
    // Members are initialised in declaration order, so the engine above already exists when this
    // object is created.
    Owner* owner = SceneObject::Create("Owner")->AddComponent<Owner>();

    int64_t Frame() const { return Time::FrameCount(); }
    int64_t Step() const { return Time::PhysicsStepCount(); }
};

TEST_F(BehaviourExtensionsTest, WaitsCallAtTheirFrameOrStep) {
    // Each case starts between frames; the result is the frame (or physics step) in which act ran, 0 meaning inside
    // the start call. Physics steps are 0.02 s, frames 1/64 s.
    struct Case {
        const char* name;
        std::function<RoutineHandle(Behaviour&, BehaviourExtensions::Action)> start;
        // Chooses the clock in which expected is counted: physics steps when true, frames
        // otherwise.
        bool countSteps;
        int64_t expected;
    };
    std::vector<Case> cases = {
        {"OneFrame", [](Behaviour& b, auto act) { return BehaviourExtensions::CallWaitForOneFrame(b, act); }, false, 1},
        {"ThreeFrames", [](Behaviour& b, auto act) { return BehaviourExtensions::CallWaitForFrame(b, 3, act); }, false,
         3},
        {"ZeroFrames", [](Behaviour& b, auto act) { return BehaviourExtensions::CallWaitForFrame(b, 0, act); }, false,
         0},
        {"NegativeFrames", [](Behaviour& b, auto act) { return BehaviourExtensions::CallWaitForFrame(b, -2, act); },
         false, 0},
        {"OnePhysicsStep",
         [](Behaviour& b, auto act) { return BehaviourExtensions::CallWaitForOnePhysicsStep(b, act); }, true, 1},
        {"ThreePhysicsSteps",
         [](Behaviour& b, auto act) { return BehaviourExtensions::CallWaitForPhysicsSteps(b, 3, act); }, true, 3},
        {"ZeroPhysicsSteps",
         [](Behaviour& b, auto act) { return BehaviourExtensions::CallWaitForPhysicsSteps(b, 0, act); }, true, 0},
        // 0.25 s of 1/64 s frames: the 16th frame.
        {"QuarterSecond", [](Behaviour& b, auto act) { return BehaviourExtensions::CallWaitForSeconds(b, 0.25f, act); },
         false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is shared by the cases, so its counters keep growing and each case measures
        // from its own start.
        const int64_t base = c.countSteps ? Step() : Frame();
        int64_t calledAt = -1;
        int calls = 0;
        RoutineHandle h = c.start(*owner, [&] {
            calledAt = (c.countSteps ? Step() : Frame()) - base;
            ++calls;
        });
        // Waits of zero or less must call act before the start call returns and leave nothing
        // running.
        if (c.expected == 0) {
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(h.IsRunning());
        }
        // 40 frames are 0.625 s, enough for the longest wait of 16 frames and for three physics
        // steps of 0.02 s. The remaining frames would expose a second call.
        test.RunFrames(40);
        EXPECT_EQ(calledAt, c.expected);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(BehaviourExtensionsTest, LerpOverOneSecondRisesToExactlyOneThenCallsBack) {
    // 1/60 has no exact binary form, so sixty frames need not add up to exactly one second. That
    // puts the clamp of the last value to the test.
    test.FrameDelta(1.0f / 60.0f);
    std::vector<float> values;
    std::vector<std::string> order;
    BehaviourExtensions::CallLerp(
        *owner, 1.0f,
        [&](float t) {
            values.push_back(t);
            order.push_back("act");
        },
        [&] { order.push_back("callback"); });
    // The lerp reports 0 inside the start call, before any frame has run.
    ASSERT_EQ(values, std::vector<float>{0.0f});
    test.RunFrames(70);
    ASSERT_GE(values.size(), 60u);
    EXPECT_NEAR(values[1], 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(values[2], 2.0f / 60.0f, 1e-6f);
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_GT(values[i], values[i - 1]);
        EXPECT_LE(values[i], 1.0f);
    }
    EXPECT_EQ(values.back(), 1.0f);
    // One entry more than there are values means the callback ran exactly once; the next check
    // shows it came last.
    ASSERT_EQ(order.size(), values.size() + 1);
    EXPECT_EQ(order.back(), "callback");
}

TEST_F(BehaviourExtensionsTest, EveryLerpClockEndsWithOneAfterItsDuration) {
    // Lerps over 0.125 s with frames and physics steps of 1/64 s: eight resumes each.
    struct Case {
        const char* name;
        std::function<RoutineHandle(Behaviour&, BehaviourExtensions::FloatAction, BehaviourExtensions::Action)> start;
    };
    // With the step as long as a frame, the frame clocks and the physics clocks both need 0.125 ×
    // 64 = 8 resumes.
    Time::FixedDeltaTime(kFrame);
    using BE = BehaviourExtensions;
    std::vector<Case> cases = {
        {"Lerp", [](Behaviour& b, auto a, auto c) { return BE::CallLerp(b, 0.125f, a, c); }},
        {"LerpSmooth", [](Behaviour& b, auto a, auto c) { return BE::CallLerpSmooth(b, 0.125f, a, c); }},
        {"LerpRealtime", [](Behaviour& b, auto a, auto c) { return BE::CallLerpRealtime(b, 0.125f, a, c); }},
        {"FixedLerp", [](Behaviour& b, auto a, auto c) { return BE::CallFixedLerp(b, 0.125f, a, c); }},
        {"FixedLerpRealTime", [](Behaviour& b, auto a, auto c) { return BE::CallFixedLerpRealTime(b, 0.125f, a, c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> values;
        int callbacks = 0;
        float lastBeforeCallback = -1;
        c.start(
            *owner, [&](float t) { values.push_back(t); },
            [&] {
                ++callbacks;
                // Read at the moment of the callback, this shows that act had already received its
                // final 1.
                lastBeforeCallback = values.back();
            });
        ASSERT_EQ(values, std::vector<float>{0.0f});
        test.RunFrames(20);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(lastBeforeCallback, 1.0f);
        // The value 0 from the start call is not a resume, so it is taken off.
        EXPECT_EQ(values.size() - 1, 8u);
        for (float v : values) EXPECT_LE(v, 1.0f);
    }
}

TEST_F(BehaviourExtensionsTest, ScaledClocksStopAtTimeScaleZeroWhileRealTimeRuns) {
    Time::TimeScale(0.0f);
    float scaled = -1;
    float real = -1;
    bool scaledDone = false;
    bool realDone = false;
    BehaviourExtensions::CallLerp(
        *owner, 0.5f, [&](float t) { scaled = t; }, [&] { scaledDone = true; });
    BehaviourExtensions::CallLerpRealtime(
        *owner, 0.5f, [&](float t) { real = t; }, [&] { realDone = true; });
    // 0.625 s of real time, longer than the 0.5 s of both lerps.
    test.RunFrames(40);
    // The scaled lerp made its first call with 0 and then stood still; the starting -1 would mean
    // it was never called.
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(real, 1.0f);
    EXPECT_TRUE(realDone);
}

TEST_F(BehaviourExtensionsTest, FixedLerpFollowsTheTimeScaleAndItsRealTimeFormDoesNot) {
    Time::TimeScale(0.5f);
    std::vector<float> scaled;
    std::vector<float> unscaled;
    BehaviourExtensions::CallFixedLerp(*owner, 0.1f, [&](float t) { scaled.push_back(t); });
    BehaviourExtensions::CallFixedLerpRealTime(*owner, 0.1f, [&](float t) { unscaled.push_back(t); });
    // Two physics steps give each lerp its starting 0 and two more values.
    test.RunUntil([&] { return Step() >= 2; });
    ASSERT_GE(scaled.size(), 3u);
    EXPECT_NEAR(scaled[1], 0.1f, 1e-6f);  // 0.02 × 0.5 / 0.1
    // The real-time form ignores the scale: 0.02 / 0.1.
    EXPECT_NEAR(unscaled[1], 0.2f, 1e-6f);
}

TEST_F(BehaviourExtensionsTest, LerpOfNoDurationEndsAtTheFirstResumeEvenWithoutTime) {
    // Neither a zero nor a negative duration may be used as a divisor; the lerp goes from 0
    // straight to 1 on the next frame, even when scaled time stands still.
    for (float duration : {0.0f, -1.0f}) {
        for (float scale : {1.0f, 0.0f}) {
            SCOPED_TRACE("duration " + std::to_string(duration) + ", time scale " + std::to_string(scale));
            Time::TimeScale(scale);
            std::vector<float> values;
            bool done = false;
            BehaviourExtensions::CallLerp(
                *owner, duration, [&](float t) { values.push_back(t); }, [&] { done = true; });
            test.RunFrame();
            EXPECT_EQ(values, (std::vector<float>{0.0f, 1.0f}));
            EXPECT_TRUE(done);
        }
    }
}

TEST_F(BehaviourExtensionsTest, WaitForSecondsReportsScaledSecondsUnclampedAndRealTimeExactlyAtTheEnd) {
    test.FrameDelta(0.0625f);
    std::vector<float> scaled;
    std::vector<float> real;
    int scaledDone = 0;
    int realDone = 0;
    BehaviourExtensions::CallWaitForSeconds(
        *owner, 0.1f, [&](float t) { scaled.push_back(t); }, [&] { ++scaledDone; });
    BehaviourExtensions::CallWaitForRealTimeSeconds(
        *owner, 0.1f, [&](float t) { real.push_back(t); }, [&] { ++realDone; });
    test.RunFrames(5);
    // The values are seconds, not fractions. Two frames of 0.0625 s pass the 0.1 s limit, and the
    // scaled form reports the overshoot of 0.125 while the real-time form cuts it to 0.1.
    EXPECT_EQ(scaled, (std::vector<float>{0.0f, 0.0625f, 0.125f}));
    EXPECT_EQ(real, (std::vector<float>{0.0f, 0.0625f, 0.1f}));
    EXPECT_EQ(scaledDone, 1);
    EXPECT_EQ(realDone, 1);
}

TEST_F(BehaviourExtensionsTest, TimerTicksFromTwoAndDeliversEveryDueTickInItsFrame) {
    struct Case {
        const char* name;
        float frame;
        float firstTime;
        std::vector<std::pair<int64_t, int>> ticks;  // (frame, number)
        int64_t endFrame;
    };
    std::vector<Case> cases = {
        {"Steady", kFrame, 0.0f, {{16, 2}, {32, 3}, {48, 4}, {64, 5}}, 64},
        {"LongFrames", 0.6f, 0.0f, {{1, 2}, {1, 3}, {2, 4}, {2, 5}}, 2},
        // The first tick comes interval − firstTime after the start.
        {"FirstTime", kFrame, 0.125f, {{8, 2}, {24, 3}, {40, 4}, {56, 5}}, 64},
    };
    // The cap on a single frame's delta has to be above 0.6 s, or the long frames would advance
    // the clock by less than their length.
    Time::MaximumDeltaTime(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test.FrameDelta(c.frame);
        const int64_t base = Frame();
        std::vector<std::pair<int64_t, int>> ticks;
        int64_t endFrame = -1;
        BehaviourExtensions::CallTimer(
            *owner, 1.0f, c.firstTime, 0.25f, [&](int n) { ticks.emplace_back(Frame() - base, n); },
            [&] { endFrame = Frame() - base; });
        // Unlike the real-time timer, this one makes no call at the start, and its first number is
        // 2.
        EXPECT_TRUE(ticks.empty());
        test.RunFrames(80);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(endFrame, c.endFrame);
    }
}

TEST_F(BehaviourExtensionsTest, RealtimeTimerTicksFromOneAtOnceAndOncePerFrame) {
    Time::MaximumDeltaTime(1.0f);
    std::vector<std::pair<int64_t, int>> ticks;
    int64_t endFrame = -1;
    BehaviourExtensions::CallTimerRealtime(
        *owner, 1.0f, 0.25f, [&](int n) { ticks.emplace_back(Frame(), n); }, [&] { endFrame = Frame(); });
    // The engine is new, so the start call happens at frame 0 and no base has to be subtracted.
    EXPECT_EQ(ticks, (std::vector<std::pair<int64_t, int>>{{0, 1}}));
    test.RunFrames(16);      // 0.25 s
    test.Get().Frame(0.6f);  // 0.85 s: two more intervals have passed, one call with the newest number
    test.RunFrames(20);
    // At 0.85 s three intervals are complete, so the number is 1 + 3 = 4 and the 3 is never
    // delivered. The remaining 0.15 s takes ten frames, which puts tick 5 and the end at frame 27.
    EXPECT_EQ(ticks, (std::vector<std::pair<int64_t, int>>{{0, 1}, {16, 2}, {17, 4}, {27, 5}}));
    EXPECT_EQ(endFrame, 27);
}

TEST_F(BehaviourExtensionsTest, TimersWithoutAnIntervalTickOncePerFrameAndEnd) {
    std::vector<int> scaled;
    std::vector<int> real;
    bool scaledDone = false;
    bool realDone = false;
    BehaviourExtensions::CallTimer(
        *owner, 0.0625f, 0.0f, [&](int n) { scaled.push_back(n); }, [&] { scaledDone = true; });
    BehaviourExtensions::CallTimerRealtime(
        *owner, 0.0625f, -1.0f, [&](int n) { real.push_back(n); }, [&] { realDone = true; });
    test.RunFrames(10);
    // 0.0625 s is four frames, each with one tick. The real-time list has one more because it
    // starts with a call at once.
    EXPECT_EQ(scaled, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(real, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(scaledDone);
    EXPECT_TRUE(realDone);
}

TEST_F(BehaviourExtensionsTest, StoppedOrOrphanedRoutinesCallNothingMore) {
    // An empty handle is accepted and does nothing.
    BehaviourExtensions::SafeStopRoutine(*owner, RoutineHandle{});

    int acts = 0;
    int callbacks = 0;
    RoutineHandle stopped = BehaviourExtensions::CallLerp(
        *owner, 0.5f, [&](float) { ++acts; }, [&] { ++callbacks; });
    test.RunFrames(2);
    BehaviourExtensions::SafeStopRoutine(*owner, stopped);
    EXPECT_FALSE(stopped.IsRunning());
    const int actsAtStop = acts;

    // Deactivating the owner's object ends its routines too.
    Owner* other = SceneObject::Create("Other")->AddComponent<Owner>();
    int otherCallbacks = 0;
    BehaviourExtensions::CallWaitForSeconds(*other, 0.1f, [&] { ++otherCallbacks; });
    other->GetSceneObject()->SetActive(false);

    // 60 frames are about 0.94 s, past the end of both the 0.5 s lerp and the 0.1 s wait, so a
    // routine still alive would have called back by now.
    test.RunFrames(60);
    // Activating the object again must not revive the routine that ended with it.
    other->GetSceneObject()->SetActive(true);
    test.RunFrames(10);
    EXPECT_EQ(acts, actsAtStop);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(otherCallbacks, 0);
}

TEST_F(BehaviourExtensionsTest, AThrowingCallbackEndsOnlyItsRoutine) {
    int ticks = 0;
    bool done = false;
    BehaviourExtensions::CallWaitForOneFrame(*owner, [] { throw std::runtime_error("boom"); });
    BehaviourExtensions::CallTimer(
        *owner, 0.5f, 0.125f, [&](int) { ++ticks; }, [&] { done = true; });
    test.RunFrames(40);
    // The exception does not leave RunFrames; it ends up in the log as an error.
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "boom"));
    // 0.5 s at 0.125 s per tick gives four, so the timer on the same owner was not disturbed.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(done);
}

TEST_F(BehaviourExtensionsTest, EmptyCallbacksCountAsLeftOut) {
    BehaviourExtensions::CallLerp(*owner, 0.05f, nullptr, nullptr);
    BehaviourExtensions::CallTimer(*owner, 0.05f, 0.01f, nullptr, nullptr);
    BehaviourExtensions::CallWaitForFrame(*owner, 0, nullptr);
    test.RunFrames(10);
    // An exception from calling an empty function would be logged as an error, as in the test
    // above, so a count of zero shows the empty callbacks were skipped.
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 0);
}

TEST_F(BehaviourExtensionsTest, LerpRoutineRunsInsideAnotherRoutine) {
    std::vector<std::string> seen;
    // The coroutine reads its captures through the lambda object, so the lambda must outlive the
    // routine. It is kept in a local for that reason; a temporary would be gone after the first
    // suspension.
    auto outer = [&]() -> Routine {
        seen.push_back("before");
        co_await BehaviourExtensions::DoCallLerp(0.03f, [&](float t) { seen.push_back(std::to_string(t)); });
        seen.push_back("after");
    };
    Routines::Start(*owner, outer());
    test.RunFrames(5);
    // At least "before", the lerp's 0 and 1, and "after"; 0.03 s takes two frames.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), "before");
    EXPECT_EQ(seen[seen.size() - 2], std::to_string(1.0f));
    EXPECT_EQ(seen.back(), "after");
}

TEST_F(BehaviourExtensionsTest, AnInactiveOwnerGivesAnEmptyHandleAndNoCall) {
    owner->GetSceneObject()->SetActive(false);
    bool called = false;
    // A wait of zero frames would normally call act at once, so this also shows that the owner's
    // state is checked before the first call.
    RoutineHandle h = BehaviourExtensions::CallWaitForFrame(*owner, 0, [&] { called = true; });
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(called);
}

}  // namespace
