/*
 * Drives timers frame by frame with a fixed frame length and records when their callbacks run. A
 * started timer reports once at the start, then once per frame or physics step until it reaches
 * its end, and completes one step after that. The tests count these calls to prove that a loop
 * ended, was replaced or ran on. Timers belong to a scene object, and starting one ends the run of
 * another on the same object, so tests that need two at once use two objects.
 */
#include "foundation/Utility/Timer/SimpleTimer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestEngine.h"
#include "foundation/Utility/Timer/MyDestroyTrigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace engine;
using MyLib::Utility::MyDestroyTrigger;
using MyLib::Utility::SimpleTimer;

namespace {

// Binary fractions keep the clocks exact.
constexpr float kFrame = 1.0f / 64.0f;

class SimpleTimerTest : public ::testing::Test {
protected:
    // At 1/64 second per frame, a run of 0.25 takes exactly 16 frames, and the counts in the tests
    // follow from that.
    engine::testing::TestEngine test{kFrame};
    SceneObject* go = SceneObject::Create("Unit");

    /// Elapsed times seen by onUpdate, and where onComplete came.
    struct Record {
        std::vector<float> updates;
        std::vector<int64_t> updateFrames;
        int completes = 0;
        int64_t completeFrame = -1;
    };
    // The callback keeps a reference to the record, so the record must outlive the run. The flag
    // chooses the counter to note, physics steps or frames, and has to match the timing of the
    // timer.
    static SimpleTimer::UpdateCallback Updates(Record& r, bool steps = false) {
        return [&r, steps](SimpleTimer& t) {
            r.updates.push_back(t.ElapsedTime());
            r.updateFrames.push_back(steps ? Time::PhysicsStepCount() : Time::FrameCount());
        };
    }
    static SimpleTimer::CompleteCallback Completes(Record& r, bool steps = false) {
        return [&r, steps] {
            ++r.completes;
            r.completeFrame = steps ? Time::PhysicsStepCount() : Time::FrameCount();
        };
    }
};

TEST_F(SimpleTimerTest, ANewTimerIsIdleAndSharesTheObjectsTrigger) {
    SimpleTimer a(*go);
    SimpleTimer b(*go, LoopTiming::PhysicsStep);
    EXPECT_TRUE(a.IsComplete());
    EXPECT_EQ(a.RemainingTime(), 0.0f);
    EXPECT_EQ(a.EndTime(), 0.0f);
    EXPECT_EQ(a.TimeScale(), 1.0f);
    // Both timers are served by one trigger component; a second timer must not add another.
    EXPECT_EQ(go->GetComponents<MyDestroyTrigger>().size(), 1u);
}

TEST_F(SimpleTimerTest, ARunOfZeroCompletesInsideTheStartWithoutAStep) {
    SimpleTimer timer(*go);
    Record r;
    // With no duration the completion runs before StartTimer returns, and the update callback is
    // skipped, even the usual one at the start.
    timer.StartTimer(0.0f, Updates(r), Completes(r));
    EXPECT_EQ(r.completes, 1);
    test.RunFrames(5);
    EXPECT_TRUE(r.updates.empty());
    EXPECT_EQ(r.completes, 1);

    int plain = 0;
    timer.StartTimerUnscaled(0.0f, [&] { ++plain; });
    EXPECT_EQ(plain, 1);
}

TEST_F(SimpleTimerTest, PhysicsTimerStepsToExactlyItsEndThenCompletesOneStepLater) {
    SimpleTimer timer(*go, LoopTiming::PhysicsStep);
    Record r;
    const int64_t startStep = Time::PhysicsStepCount();
    timer.StartTimer(0.8f, Updates(r, true), Completes(r, true));
    ASSERT_EQ(r.updates, std::vector<float>{0.0f});
    // The run needs 0.8 seconds, so one second leaves room for the last step and the completion
    // after it.
    test.RunSeconds(1.0f);

    // 0.8 / 0.02 is 40 steps, plus the report at the start. The bound is a minimum because
    // rounding in the sum may need one more short step.
    ASSERT_GE(r.updates.size(), 41u);
    for (std::size_t i = 1; i < r.updates.size(); ++i) {
        EXPECT_EQ(r.updateFrames[i], startStep + static_cast<int64_t>(i));  // one per physics step
        // The last difference is left out, since that step is cut to land exactly on the end and
        // may be shorter.
        if (i + 1 < r.updates.size()) {
            EXPECT_NEAR(r.updates[i] - r.updates[i - 1], 0.02f, 1e-5f);
        }
    }
    EXPECT_EQ(r.updates.back(), 0.8f);
    EXPECT_EQ(r.completes, 1);
    EXPECT_EQ(r.completeFrame, r.updateFrames.back() + 1);
    EXPECT_TRUE(timer.IsComplete());
    EXPECT_EQ(timer.RemainingTime(), 0.0f);
}

TEST_F(SimpleTimerTest, FrameTimerCompletesInTheFrameAfterItReachesTheEnd) {
    SimpleTimer timer(*go);
    Record r;
    timer.StartTimer(0.25f, Updates(r), Completes(r));
    test.RunFrames(20);
    ASSERT_EQ(r.updates.size(), 17u);  // at the start and in frames 1 to 16
    EXPECT_EQ(r.updates[1], kFrame);
    EXPECT_EQ(r.updates.back(), 0.25f);
    // 0.25 * 64 = 16, so the end is reached in frame 16, and completion waits for frame 17.
    EXPECT_EQ(r.updateFrames.back(), 16);
    EXPECT_EQ(r.completeFrame, 17);
    EXPECT_FLOAT_EQ(timer.ElapsedTimeRatio(), 1.0f);
    EXPECT_EQ(timer.RemainingTimeRatio(), 0.0f);
}

TEST_F(SimpleTimerTest, TimeScaleStretchesTheRun) {
    SimpleTimer timer(*go);
    timer.TimeScale(0.5f);
    Record r;
    timer.StartTimer(1.0f, Completes(r));
    test.RunSeconds(1.5f);
    EXPECT_EQ(r.completes, 0);
    // 1.5 seconds at half speed is 0.75 on the timer. The next 0.6 seconds bring it to 1.05, past
    // the end at 1.
    EXPECT_NEAR(timer.ElapsedTime(), 0.75f, 1e-6f);
    EXPECT_NEAR(timer.RemainingTime(), 0.25f, 1e-6f);
    test.RunSeconds(0.6f);
    EXPECT_EQ(r.completes, 1);
}

TEST_F(SimpleTimerTest, UnscaledTimerRunsWhileTimeIsStopped) {
    SceneObject* other = SceneObject::Create("Other");
    SimpleTimer scaled(*go);
    // It needs an object of its own, because starting it on the same one would end the scaled run
    // and make its missing completion meaningless.
    SimpleTimer unscaled(*other);
    Record rs;
    Record ru;
    Time::TimeScale(0.0f);
    scaled.StartTimer(0.25f, Completes(rs));
    unscaled.StartTimerUnscaled(0.25f, Completes(ru));
    test.RunFrames(30);
    EXPECT_EQ(rs.completes, 0);
    EXPECT_EQ(scaled.ElapsedTime(), 0.0f);
    EXPECT_EQ(ru.completes, 1);
}

TEST_F(SimpleTimerTest, AnEndlessRunAccumulatesWithoutCompleting) {
    SimpleTimer timer(*go);
    timer.StartTimer();
    test.RunFrames(128);
    // An endless run is marked by an end time of -1, and its remaining time reads 0, so a
    // remaining time of 0 does not mean it has finished.
    EXPECT_EQ(timer.EndTime(), -1.0f);
    EXPECT_FALSE(timer.IsComplete());
    EXPECT_EQ(timer.ElapsedTime(), 2.0f);
    EXPECT_EQ(timer.RemainingTime(), 0.0f);
}

TEST_F(SimpleTimerTest, StartingAnotherTimerOfTheObjectEndsTheFirstSilently) {
    SimpleTimer first(*go);
    SimpleTimer second(*go);
    Record r1;
    Record r2;
    first.StartTimer(0.25f, Updates(r1), Completes(r1));
    test.RunFrames(4);
    second.StartTimer(0.125f, Updates(r2), Completes(r2));
    test.RunFrames(30);
    EXPECT_EQ(r1.completes, 0);
    // One report at the start and four from the frames before the second timer took over.
    EXPECT_EQ(r1.updates.size(), 5u);
    EXPECT_EQ(first.ElapsedTime(), 4 * kFrame);  // fields keep their last values
    EXPECT_EQ(r2.completes, 1);
}

TEST_F(SimpleTimerTest, ClearTimerStopsAndResets) {
    SimpleTimer timer(*go);
    Record r;
    timer.StartTimer(0.25f, Updates(r), Completes(r));
    test.RunFrames(3);
    timer.ClearTimer();
    EXPECT_EQ(timer.ElapsedTime(), 0.0f);
    EXPECT_EQ(timer.EndTime(), 0.0f);
    test.RunFrames(30);
    // One report at the start and three frames; nothing is added after the clear.
    EXPECT_EQ(r.updates.size(), 4u);
    EXPECT_EQ(r.completes, 0);
}

TEST_F(SimpleTimerTest, DestroyingTheObjectEndsItsTimerWithoutCompletion) {
    SimpleTimer timer(*go, LoopTiming::PhysicsStep);
    SimpleTimer elsewhere(*SceneObject::Create("Elsewhere"));
    Record r;
    Record re;
    timer.StartTimer(0.25f, Updates(r), Completes(r));
    elsewhere.StartTimer(0.25f, Completes(re));
    test.RunFrames(3);
    Destroy(go);
    test.RunFrame();
    // Counted after the frame that destroys the object, since that frame may still step the timer
    // before the object goes.
    const std::size_t updatesAtDestroy = r.updates.size();
    test.RunFrames(40);
    EXPECT_EQ(r.updates.size(), updatesAtDestroy);
    EXPECT_EQ(r.completes, 0);
    EXPECT_EQ(re.completes, 1);
}

TEST_F(SimpleTimerTest, RestartingFromInsideACallbackLeavesOneLoop) {
    SimpleTimer timer(*go);
    Record r;
    int restarts = 0;
    timer.StartTimer(0.25f, [&](SimpleTimer& t) {
        // The condition is met in frame 2, inside the timer's own update. If the old loop went on
        // beside the new one, the record would get more than one step per frame.
        if (t.ElapsedTime() >= 2 * kFrame && restarts == 0) {
            ++restarts;
            t.StartTimer(0.125f, Updates(r), Completes(r));
        }
    });
    test.RunFrames(30);
    // The new run steps once per frame: at its start and in 8 frames, then completes.
    EXPECT_EQ(r.updates.size(), 9u);
    EXPECT_EQ(r.updates.back(), 0.125f);
    EXPECT_EQ(r.completes, 1);
}

TEST_F(SimpleTimerTest, ATimerDiscardedInsideItsOwnCallbackStopsSafely) {
    auto timer = std::make_unique<SimpleTimer>(*go);
    int updates = 0;
    timer->StartTimer(0.25f, [&](SimpleTimer&) {
        // The calls come at the start and in frames 1 and 2, so the timer is deleted while its own
        // loop is calling it. The loop must not touch the timer after this returns.
        if (++updates == 3) timer.reset();
    });
    test.RunFrames(30);
    EXPECT_EQ(updates, 3);
}

TEST_F(SimpleTimerTest, ATimerOfAnObjectThatNeverWokeEndsWhenTheObjectGoes) {
    // An inactive object has not been woken when it is destroyed, so the timer cannot depend on a
    // callback that needs waking.
    go->SetActive(false);
    SimpleTimer timer(*go);
    Record r;
    timer.StartTimer(0.25f, Updates(r), Completes(r));
    test.RunFrames(2);
    DestroyImmediate(go);
    test.RunFrames(30);
    // One report at the start and two frames, so an inactive object does not hold its timer back.
    EXPECT_EQ(r.updates.size(), 3u);
    EXPECT_EQ(r.completes, 0);
}

TEST_F(SimpleTimerTest, AThrowingCallbackEndsItsLoopAndIsLogged) {
    SimpleTimer timer(*go);
    int updates = 0;
    bool completed = false;
    timer.StartTimer(
        0.25f,
        [&](SimpleTimer&) {
            // The first call is the one at the start, so the throw comes from frame 1. Elapsed
            // time therefore stays at one frame.
            if (++updates == 2) throw std::runtime_error("timer step failed");
        },
        [&] { completed = true; });
    test.RunFrames(30);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(timer.ElapsedTime(), kFrame);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "timer step failed"));
}

TEST_F(SimpleTimerTest, DelayCallsBackAfterItsTimeUnlessTheObjectGoesFirst) {
    int64_t calledAt = -1;
    SimpleTimer::Delay(*go, 0.25f, [&] { calledAt = Time::FrameCount(); });
    SceneObject* doomed = SceneObject::Create("Doomed");
    bool doomedCalled = false;
    SimpleTimer::Delay(*doomed, 0.25f, [&] { doomedCalled = true; });
    int64_t immediateAt = -1;
    SimpleTimer::Delay(*go, 0.0f, [&] { immediateAt = Time::FrameCount(); });
    // A delay without a callback must be harmless; the error count at the end covers it.
    SimpleTimer::Delay(*go, 0.1f, nullptr);
    // Unlike StartTimer with 0, a zero delay does not call back inside the call but in the next
    // frame.
    EXPECT_EQ(immediateAt, -1);

    test.RunFrames(4);
    Destroy(doomed);
    test.RunFrames(30);
    // Delay calls back in frame 16 itself, one frame sooner than a timer of the same length
    // completes.
    EXPECT_EQ(calledAt, 16);
    EXPECT_EQ(immediateAt, 1);
    EXPECT_FALSE(doomedCalled);
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 0);
}

}  // namespace
