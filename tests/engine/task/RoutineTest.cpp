/*
 * Drives the engine loop frame by frame to check when routines run, resume and end. A test passes
 * a coroutine to Routines::Start, which runs it up to its first wait before returning; Frames then
 * runs the loop, which resumes it at the phase its wait names. Results come back through stamps,
 * strings or counters that the coroutine writes by reference or pointer, so the frame numbers
 * expected here count from the moment of Start. The later tests end routines by handle, by owner,
 * by exception, by cancellation and by engine shutdown, and use a tracker inside the coroutine to
 * see that its frame was freed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/task/CancellationSource.h"
#include "engine/task/Routine.h"
#include "engine/task/TaskScheduler.h"
#include "tests/engine/task/TaskTestSupport.h"

using namespace engine;
using engine::tasktest::FrameTracker;
using engine::tasktest::Host;
using engine::tasktest::Stamp;

namespace {

class RoutineTest : public tasktest::LoopFixture {
public:
    // Counters outlive the test body: routines still waiting are freed when the engine goes, after the body.
    int destroyed = 0;
    // Forever adds one per step, the first of them inside Start, so after n whole frames an
    // undisturbed routine shows n + 1.
    int steps = 0;
    int stepsA = 0;
    int stepsB = 0;

    /// A routine that stamps where it is after each wait it is given.
    template <class Wait>
    Routine StampAfter(Wait wait, std::vector<Stamp>& out) {
        // Pushed during Start, before the wait begins. One stamp in the vector therefore means
        // "still waiting" and two mean "resumed", which the tests check before they read out[1].
        out.push_back(Now());
        co_await std::move(wait);
        out.push_back(Now());
    }

    // Never finishes by itself, so the tracker's count can rise only when something else ends the
    // routine. The parameters hide the fixture members of the same names and let one test count
    // two owners separately.
    Routine Forever(int* destroyed, int* steps) {
        FrameTracker tracker(destroyed);
        for (;;) {
            ++*steps;
            co_await NextFrame{};
        }
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    Host* host = MakeHost();
    std::vector<std::string> seen;
    // The closure is a named local because the coroutine reaches its captures through the closure
    // object, also after a wait. A temporary lambda would be gone by the second step.
    auto body = [&]() -> Routine {
        seen.push_back("first");
        co_await NextFrame{};
        seen.push_back("second");
    };
    RoutineHandle h = Routines::Start(*host, body());
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(h.IsRunning());
    // A routine that ran to its end also leaves the scheduler's running count, not just its
    // handle.
    EXPECT_EQ(TaskScheduler::Current().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, EachWaitResumesAtItsPhase) {
    // Each wait starts between frames; the result is the phase it resumed in and how many frames (physics steps
    // for the physics wait) after the start. Frames run at 60 a second.
    struct Case {
        const char* name;
        std::function<Routine(RoutineTest&, std::vector<Stamp>&)> make;
        const char* phase;
        int64_t after;
    };
    // Set again for each case before Start, while the WaitUntil lambda holds it by reference. The
    // predicate thus compares with the current case's target.
    int64_t flagFrame = 0;
    std::vector<Case> cases = {
        {"NextFrame", [](RoutineTest& t, auto& out) { return t.StampAfter(NextFrame{}, out); }, "Update", 1},
        {"WaitFrames", [](RoutineTest& t, auto& out) { return t.StampAfter(WaitFrames{3}, out); }, "Update", 3},
        {"WaitFramesZero", [](RoutineTest& t, auto& out) { return t.StampAfter(WaitFrames{0}, out); }, "Outside", 0},
        {"NextPhysicsStep", [](RoutineTest& t, auto& out) { return t.StampAfter(NextPhysicsStep{}, out); },
         "PhysicsStep", 1},
        {"WaitEndOfFrame", [](RoutineTest& t, auto& out) { return t.StampAfter(WaitEndOfFrame{}, out); }, "EndOfFrame",
         1},
        {"WaitSeconds", [](RoutineTest& t, auto& out) { return t.StampAfter(WaitSeconds{0.5f}, out); }, "Update", 30},
        {"WaitRealSeconds", [](RoutineTest& t, auto& out) { return t.StampAfter(WaitRealSeconds{0.5f}, out); },
         "Update", 30},
        {"WaitUntil",
         [&flagFrame](RoutineTest& t, auto& out) {
             return t.StampAfter(WaitUntil{[&flagFrame] { return Time::FrameCount() >= flagFrame; }}, out);
         },
         "Update", 5},
    };
    Host* host = MakeHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(2);
        // The frames just run have left their own phase name behind. Resetting it lets
        // WaitFrames{0} show that it never suspended: both of its stamps read "Outside" with a
        // frame difference of 0.
        phase_ = "Outside";
        flagFrame = engine_->GetClock().frameCount + 5;
        std::vector<Stamp> out;
        RoutineHandle h = Routines::Start(*host, c.make(*this, out));
        // The cap of 40 leaves room for the longest wait, 0.5 s at 60 frames a second = 30 frames,
        // and keeps a wait that never ends from hanging the test.
        for (int i = 0; i < 40 && h.IsRunning(); ++i) Frames(1);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[1].phase, c.phase);
        // Physics steps are rarer than frames at this rate, so a frame may hold none. The distance
        // is counted in steps for the physics wait, because its distance in frames depends on
        // where the start falls.
        bool physics = std::string(c.phase) == "PhysicsStep";
        EXPECT_EQ(physics ? out[1].step - out[0].step : out[1].frame - out[0].frame, c.after);
    }
}

// Pins the order inside one frame: the behaviour's Update comes first, then the routines resume.
// The loop in the body makes two rounds, so frame 3 shows only the behaviour.
TEST_F(RoutineTest, NextFrameResumesAfterBehavioursUpdate) {
    Host* host = MakeHost();
    std::vector<std::string> order;
    host->onUpdate = [&](Host&) { order.push_back("Update" + std::to_string(Time::FrameCount())); };
    auto body = [&]() -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await NextFrame{};
            order.push_back("Routine" + std::to_string(Time::FrameCount()));
        }
    };
    Routines::Start(*host, body());
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"Update1", "Routine1", "Update2", "Routine2", "Update3"}));
}

TEST_F(RoutineTest, SecondsWaitsCountWholeSteps) {
    // 40 steps of 0.02f add up to a hair under 0.8: the wait still ends on the 40th step, not the 41st.
    Host* host = MakeHost();
    // The same wait is started from two phases. It resumes in the phase it was started from,
    // PhysicsStep or Update, with no timing argument given.
    std::vector<Stamp> physics;
    std::vector<Stamp> update;
    host->onPhysicsStep = [&](Host& h) {
        // Started within step 3, so the second stamp falls on step 43. The equality test makes the
        // callback start just one routine, and 60 frames of 0.02 s leave enough steps to finish.
        if (Time::PhysicsStepCount() == 3) Routines::Start(h, StampAfter(WaitSeconds{0.8f}, physics));
    };
    host->onUpdate = [&](Host& h) {
        if (Time::FrameCount() == 3) Routines::Start(h, StampAfter(WaitSeconds{0.8f}, update));
    };
    Frames(60, 0.02f);
    ASSERT_EQ(physics.size(), 2u);
    EXPECT_EQ(physics[1].phase, "PhysicsStep");
    EXPECT_EQ(physics[1].step - physics[0].step, 40);
    ASSERT_EQ(update.size(), 2u);
    EXPECT_EQ(update[1].phase, "Update");
    EXPECT_EQ(update[1].frame - update[0].frame, 40);
}

TEST_F(RoutineTest, PhysicsSecondsAtSeveralStepsAFrame) {
    Host* host = MakeHost();
    std::vector<Stamp> out;
    host->onPhysicsStep = [&](Host& h) {
        // The wait covers 0.1 / 0.02 = 5 steps, so a start in step 1 ends in step 6. At 2.5 steps
        // a frame on average, step 6 lies inside the third frame, which shows that the wait
        // advances by steps and not by whole frames.
        if (Time::PhysicsStepCount() == 1) Routines::Start(h, StampAfter(WaitSeconds{0.1f}, out));
    };
    Frames(10, 0.05f);  // two or three steps a frame
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].step, 6);
    EXPECT_EQ(out[1].phase, "PhysicsStep");
}

TEST_F(RoutineTest, ScaledSecondsStandStillAtTimeScaleZero) {
    Host* host = MakeHost();
    std::vector<Stamp> scaled;
    std::vector<Stamp> real;
    Time::TimeScale(0);
    Routines::Start(*host, StampAfter(WaitSeconds{0.1f}, scaled));
    Routines::Start(*host, StampAfter(WaitRealSeconds{0.1f}, real));
    Frames(30);
    // Only the stamp from Start is there after 30 frames, while the real-time wait ended after 0.1
    // s * 60 = 6 frames.
    EXPECT_EQ(scaled.size(), 1u);
    ASSERT_EQ(real.size(), 2u);
    EXPECT_EQ(real[1].frame, 6);
}

TEST_F(RoutineTest, NestedRoutinesRunToCompletionThenTheOuterContinues) {
    Host* host = MakeHost();
    std::vector<std::string> seen;
    auto inner = [&](int id) -> Routine {
        seen.push_back("inner" + std::to_string(id) + " start f" + std::to_string(Time::FrameCount()));
        co_await WaitFrames{2};
        seen.push_back("inner" + std::to_string(id) + " end f" + std::to_string(Time::FrameCount()));
    };
    auto immediate = [&]() -> Routine {
        seen.push_back("immediate");
        co_return;
    };
    auto outer = [&]() -> Routine {
        // Awaiting a routine runs its first step at once and continues the outer one in the frame
        // where the inner one ends. Hence inner1 covers frames 0 to 2, immediate costs no frame,
        // and inner2 starts in frame 2 and ends in frame 4.
        co_await inner(1);
        co_await immediate();
        co_await inner(2);
        seen.push_back("outer end f" + std::to_string(Time::FrameCount()));
    };
    RoutineHandle h = Routines::Start(*host, outer());
    Frames(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"inner1 start f0", "inner1 end f2", "immediate", "inner2 start f2",
                                              "inner2 end f4", "outer end f4"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ExceptionInANestedRoutineReachesTheOuter) {
    Host* host = MakeHost();
    std::string caught;
    auto inner = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("inner failed");
    };
    auto outer = [&]() -> Routine {
        try {
            // The inner routine throws in frame 1, after it was resumed by the loop and not by
            // this call. The exception still surfaces at this await, where an ordinary catch can
            // take it.
            co_await inner();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        // A further wait after the handler checks that the outer routine can still suspend and
        // resume. Since the exception was handled, no error may be logged.
        co_await NextFrame{};
    };
    Routines::Start(*host, outer());
    Frames(3);
    EXPECT_EQ(caught, "inner failed");
    EXPECT_EQ(logs_.Count(LogLevel::Error), 0);
}

TEST_F(RoutineTest, StopByHandleFreesTheFrameAndStaleHandlesDoNothing) {
    Host* host = MakeHost();
    RoutineHandle h = Routines::Start(*host, Forever(&destroyed, &steps));
    Frames(2);
    // One step inside Start plus one in each of the two frames.
    EXPECT_EQ(steps, 3);
    Routines::Stop(h);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(destroyed, 1);
    Frames(2);
    EXPECT_EQ(steps, 3);
    // The handle now names a routine that is gone, and the next line uses a handle that never
    // named one. Neither call may free anything a second time, so destroyed stays at 1.
    Routines::Stop(h);
    Routines::Stop(RoutineHandle{});
    EXPECT_EQ(destroyed, 1);

    auto once = []() -> Routine { co_return; };
    RoutineHandle finished = Routines::Start(*host, once());
    EXPECT_FALSE(finished.IsRunning());
    Routines::Stop(finished);
    // Stopping has to remove the pending wait too. A leftover entry would still refer to a
    // coroutine frame that is freed.
    EXPECT_EQ(TaskScheduler::Current().PendingWaitCount(), 0u);
}

TEST_F(RoutineTest, StopAllStopsOnlyThatOwner) {
    Host* a = MakeHost("A");
    Host* b = MakeHost("B");
    Routines::Start(*a, Forever(&destroyed, &stepsA));
    Routines::Start(*a, Forever(&destroyed, &stepsA));
    RoutineHandle hb = Routines::Start(*b, Forever(&destroyed, &stepsB));
    Routines::StopAll(*a);
    EXPECT_EQ(destroyed, 2);
    Frames(1);
    // Two routines made one step each inside Start and none after StopAll. The routine on the
    // other host made its first step and one more in the frame, which also gives 2.
    EXPECT_EQ(stepsA, 2);
    EXPECT_EQ(stepsB, 2);
    EXPECT_TRUE(hb.IsRunning());
}

TEST_F(RoutineTest, StopFromInsideTheRoutineEndsItAtItsNextWait) {
    Host* host = MakeHost();
    std::vector<std::string> seen;
    // Captured by reference and assigned only when Start returns. The body must therefore wait
    // once before it reads the handle; in its first step the handle would still be empty.
    RoutineHandle self;
    auto body = [&]() -> Routine {
        FrameTracker tracker(&destroyed);
        co_await NextFrame{};
        // The coroutine is running here, so its frame cannot be freed yet. The code goes on to the
        // next co_await and ends there, which is why "after stop" is seen and "never" is not.
        Routines::Stop(self);
        seen.push_back("after stop");
        co_await NextFrame{};
        seen.push_back("never");
    };
    self = Routines::Start(*host, body());
    Frames(3);
    EXPECT_EQ(seen, std::vector<std::string>{"after stop"});
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, OwnerLossEndsTheRoutine) {
    // The loss happens in frame 3's Update. A deferred destroy leaves the owner alive until the frame's end, so
    // the routine still steps in that frame; either way its frame is freed by the end of frame 3.
    struct Case {
        const char* name;
        std::function<void(Host&)> lose;
        // Expected total of steps. It is 3 before the loss; an owner that survives until the
        // frame's end allows one more, giving 4.
        int stepsAfter;
    };
    std::vector<Case> cases = {
        {"deferred destroy of the object", [](Host& h) { Destroy(h.GetSceneObject()); }, 4},
        {"deferred destroy of the behaviour", [](Host& h) { Destroy(&h); }, 4},
        {"immediate destroy", [](Host& h) { DestroyImmediate(h.GetSceneObject()); }, 3},
        {"deactivated", [](Host& h) { h.GetSceneObject()->SetActive(false); }, 3},
        {"deactivated and activated again",
         [](Host& h) {
             h.GetSceneObject()->SetActive(false);
             // Activating again in the same Update does not bring the routine back: deactivation
             // alone has ended it.
             h.GetSceneObject()->SetActive(true);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* host = MakeHost();
        // The cases share one fixture, so the counters restart here, before Start makes the first
        // step.
        destroyed = 0;
        steps = 0;
        RoutineHandle h = Routines::Start(*host, Forever(&destroyed, &steps));
        Frames(2);
        ASSERT_EQ(steps, 3);
        host->onUpdate = [&](Host& self) {
            self.onUpdate = nullptr;
            c.lose(self);
        };
        Frames(1);
        EXPECT_EQ(steps, c.stepsAfter);
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(h.IsRunning());
        // Two more frames show that the count stays put, also for the host that was activated
        // again.
        Frames(2);
        EXPECT_EQ(steps, c.stepsAfter);
        auto objects = engine_->Scenes().ActiveScene()->RootObjects();
        // Some cases leave their object in the scene, such as the deactivated one. Clearing the
        // roots keeps hosts from piling up across cases.
        for (SceneObject* o : objects) DestroyImmediate(o);
    }
}

TEST_F(RoutineTest, ImmediateDestroyBetweenFramesEndsTheRoutineBeforeItsNextStep) {
    Host* host = MakeHost();
    RoutineHandle h = Routines::Start(*host, Forever(&destroyed, &steps));
    Frames(1);
    DestroyImmediate(host->GetSceneObject());
    Frames(1);
    // One step in Start and one in frame 1. The owner is lost before frame 2, so that frame frees
    // the routine without resuming it.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DeferredDestroyAfterTheRoutinesRanFreesTheFrameThatFrame) {
    Host* host = MakeHost();
    Routines::Start(*host, Forever(&destroyed, &steps));
    engine_->AddHook(FrameHook::AfterLateUpdate, 0, [&] {
        // The hook runs after frame 2's routines have stepped, so the destroy comes too late to
        // prevent step 3. The frame must still be freed before frame 2 is over, without waiting
        // for the next round of routines.
        if (Time::FrameCount() == 2 && host) Destroy(host->GetSceneObject());
    });
    Frames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, DisablingTheBehaviourDoesNotStopIt) {
    Host* host = MakeHost();
    RoutineHandle h = Routines::Start(*host, Forever(&destroyed, &steps));
    // Disabling the behaviour differs from deactivating its object: the routine keeps its step in
    // each of the 3 frames, 1 + 3 = 4.
    host->Enabled(false);
    Frames(3);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    Host* host = MakeHost("Thrower");
    auto failing = [&]() -> Routine {
        FrameTracker tracker(&destroyed);
        co_await WaitFrames{2};
        throw std::runtime_error("boom at frame two");
    };
    RoutineHandle bad = Routines::Start(*host, failing());
    RoutineHandle good = Routines::Start(*host, Forever(&destroyed, &steps));
    Frames(4);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    // The second routine steps through all 4 frames, 1 + 4 = 5, although the first one throws in
    // frame 2. Only the thrower's tracker is counted.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "boom at frame two"));
    // With an error count of exactly 1, the owner's name and the exception text must stand in the
    // same log entry.
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "Thrower"));
    EXPECT_EQ(logs_.Count(LogLevel::Error), 1);
}

TEST_F(RoutineTest, AnExceptionInTheFirstStepIsLoggedByStart) {
    Host* host = MakeHost();
    auto failing = []() -> Routine {
        throw std::runtime_error("failed at once");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call failing() itself, before Start is entered.
        co_return;
    };
    RoutineHandle h = Routines::Start(*host, failing());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "failed at once"));
}

TEST_F(RoutineTest, CancelledWaitEndsTheRoutineQuietly) {
    Host* host = MakeHost();
    CancellationSource source;
    auto body = [&]() -> Routine {
        FrameTracker tracker(&destroyed);
        // Cancelling makes this wait throw inside the routine. The body does not catch it, and the
        // routine still ends without an error in the log, unlike with other exceptions.
        co_await Delay(10.f, source.Token());
    };
    RoutineHandle h = Routines::Start(*host, body());
    Frames(1);
    source.Cancel();
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(logs_.Count(LogLevel::Error), 0);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    Host* host = MakeHost("Sleeper");
    host->GetSceneObject()->SetActive(false);
    RoutineHandle h = Routines::Start(*host, Forever(&destroyed, &steps));
    EXPECT_FALSE(h.IsRunning());
    // Start refuses before the first step, so the body never runs. The error it logs names the
    // owner.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "Sleeper"));
    RoutineHandle empty = Routines::Start(*host, Routine{});
    EXPECT_FALSE(empty.IsRunning());
}

TEST_F(RoutineTest, EngineShutdownFreesWaitingFrames) {
    Host* host = MakeHost();
    Routines::Start(*host, Forever(&destroyed, &steps));
    auto longWait = [&]() -> Routine {
        FrameTracker tracker(&destroyed);
        co_await WaitSeconds{100.f};
    };
    Routines::Start(*host, longWait());
    Frames(1);
    // Both routines are suspended at this point, one on a frame wait and one on a 100 s wait.
    // Taking the engine down must free both coroutine frames, so both trackers count.
    ResetEngine();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
