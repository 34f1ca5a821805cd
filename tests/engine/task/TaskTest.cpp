/*
 * Checks tasks, coroutines that start when called and carry a result, an error or a cancellation
 * to whoever asks. The body runs up to its first wait inside the call, the loop resumes it while
 * Frames runs frames, and the test then reads the outcome through IsCompleted and Result. Expected
 * stamps hold the phase, frame and physics step of the resume, so they depend on how many frames
 * ran before the wait began. The later tests follow cancellation from sources and destroyed
 * objects into waiting tasks, and check which failures reach the log when nobody reads them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/task/CancellationSource.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "tests/engine/task/TaskTestSupport.h"

using namespace engine;
using engine::tasktest::FrameTracker;
using engine::tasktest::Host;
using engine::tasktest::Stamp;

namespace {

class TaskTest : public tasktest::LoopFixture {
public:
    // Raised by trackers inside coroutine frames. It lives in the fixture so that it is still
    // there when a frame is freed after the test body.
    int destroyed = 0;

    /// Stamps where the task is once the wait ends.
    Task<Stamp> StampAfter(LoopWait wait) {
        // The wait is a parameter, so it lives in the coroutine frame and can be moved into the
        // await.
        co_await std::move(wait);
        co_return Now();
    }
    Task<int> Add(int a, int b, int frames) {
        co_await DelayFrame(frames);
        co_return a + b;
    }
    Task<void> WaitFramesTask(int frames) { co_await DelayFrame(frames); }
    // The message is taken by value. A reference to the caller's temporary string would dangle
    // once the task has suspended and the calling statement has ended.
    Task<void> Fail(int frames, std::string message) {
        co_await DelayFrame(frames);
        throw std::runtime_error(message);
    }
};

TEST_F(TaskTest, RunsAtOnceUntilItsFirstSuspension) {
    std::vector<std::string> seen;
    auto body = [&]() -> Task<int> {
        seen.push_back("before");
        co_await Yield();
        seen.push_back("after");
        co_return 7;
    };
    Task<int> t = body();
    EXPECT_EQ(seen, std::vector<std::string>{"before"});
    EXPECT_FALSE(t.IsCompleted());
    // Asking for the result too early is an error, not a blocking wait: the loop that would finish
    // the task runs on this same thread.
    EXPECT_THROW(t.Result(), std::logic_error);
    Frames(1);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 7);

    auto immediate = []() -> Task<int> { co_return 3; };
    Task<int> done = immediate();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(done.Result(), 3);
    // A default task with no coroutine behind it counts as completed, so code that polls it does
    // not wait forever.
    EXPECT_TRUE(Task<>{}.IsCompleted());
}

TEST_F(TaskTest, WaitsResumeAtTheChosenPhase) {
    // Each wait starts between frames, after frame 2, at 60 frames a second (physics step 1 then; frame n has run
    // floor(n / 1.2) steps).
    struct Case {
        const char* name;
        std::function<LoopWait()> wait;
        // Phase, frame, physics step. For example, 0.1 s at 60 frames a second is 6 frames, so a
        // start after frame 2 ends in frame 8, where floor(8 / 1.2) = 6 steps have run.
        // DelayFrame(2) at PhysicsStep counts steps instead: from step 1 to step 3, which falls in
        // frame 4. A delay of 0 s still waits for the next Update.
        Stamp expected;
    };
    std::vector<Case> cases = {
        {"Yield", [] { return Yield(); }, {"Update", 3, 2}},
        {"Yield at PhysicsStep", [] { return Yield(LoopTiming::PhysicsStep); }, {"PhysicsStep", 3, 2}},
        {"Yield at LateUpdate", [] { return Yield(LoopTiming::LateUpdate); }, {"LateUpdate", 3, 2}},
        {"Yield at EndOfFrame", [] { return Yield(LoopTiming::EndOfFrame); }, {"EndOfFrame", 3, 2}},
        {"DelayFrame 3", [] { return DelayFrame(3); }, {"Update", 5, 4}},
        {"DelayFrame 3 at LateUpdate", [] { return DelayFrame(3, LoopTiming::LateUpdate); }, {"LateUpdate", 5, 4}},
        {"DelayFrame 2 physics steps", [] { return DelayFrame(2, LoopTiming::PhysicsStep); }, {"PhysicsStep", 4, 3}},
        {"Delay 0.1 s", [] { return Delay(0.1f); }, {"Update", 8, 6}},
        {"Delay 0 s", [] { return Delay(0.f); }, {"Update", 3, 2}},
        {"Delay 0.1 s at LateUpdate",
         [] { return Delay(0.1f, DelayClock::Scaled, LoopTiming::LateUpdate); },
         {"LateUpdate", 8, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected stamps are absolute, so each case needs frame and step counts that start
        // again from zero.
        RestartEngine();
        Frames(2);
        phase_ = "Outside";
        Task<Stamp> t = StampAfter(c.wait());
        // The longest case needs 6 frames. The cap of 20 turns a wait that never ends into a
        // failed assertion instead of a hang.
        for (int i = 0; i < 20 && !t.IsCompleted(); ++i) Frames(1);
        ASSERT_TRUE(t.IsCompleted());
        EXPECT_EQ(t.Result(), c.expected);
    }
}

TEST_F(TaskTest, RoutineWaitsAlsoWorkInTasks) {
    auto body = [&]() -> Task<std::vector<Stamp>> {
        std::vector<Stamp> out;
        co_await NextFrame{};
        out.push_back(Now());
        co_await NextPhysicsStep{};
        out.push_back(Now());
        co_await WaitEndOfFrame{};
        out.push_back(Now());
        co_return out;
    };
    Task<std::vector<Stamp>> t = body();
    // At 0.02 s a frame there is one physics step in each frame, and it comes before Update. The
    // step awaited from frame 1's Update is therefore step 2 in frame 2, whose end of frame then
    // completes the last wait.
    Frames(3, 0.02f);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), (std::vector<Stamp>{{"Update", 1, 1}, {"PhysicsStep", 2, 2}, {"EndOfFrame", 2, 2}}));
}

TEST_F(TaskTest, PhysicsDelayEndsOnTheFortiethStep) {
    Host* host = MakeHost();
    Task<Stamp> t;
    int64_t startStep = 0;
    host->onPhysicsStep = [&](Host&) {
        // Lets just step 5 start the task. The assignment runs the body up to its wait within that
        // step, so 40 steps of 0.02 s end at step 45.
        if (Time::PhysicsStepCount() != 5) return;
        startStep = Time::PhysicsStepCount();
        t = StampAfter(Delay(0.8f, DelayClock::Scaled, LoopTiming::PhysicsStep));
    };
    Frames(60, 0.02f);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result().phase, "PhysicsStep");
    EXPECT_EQ(t.Result().step - startStep, 40);
}

TEST_F(TaskTest, ScaledDelayWaitsForGameTimeAndUnscaledDoesNot) {
    Time::TimeScale(0);
    Task<Stamp> scaled = StampAfter(Delay(0.1f, DelayClock::Scaled));
    Task<Stamp> unscaled = StampAfter(Delay(0.1f, DelayClock::Unscaled));
    Task<Stamp> realtime = StampAfter(Delay(0.1f, DelayClock::Realtime));
    Frames(30);
    EXPECT_FALSE(scaled.IsCompleted());
    ASSERT_TRUE(unscaled.IsCompleted());
    EXPECT_EQ(unscaled.Result().frame, 6);
    ASSERT_TRUE(realtime.IsCompleted());
    EXPECT_EQ(realtime.Result().frame, 6);
    Time::TimeScale(1);
    // Six frames at normal scale are the full 0.1 s, so the 30 frames at scale zero added nothing
    // to the scaled delay.
    Frames(6);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(TaskTest, WaitUntilChecksWhenItBeginsAndThenEachRunOfItsPhase) {
    int value = 0;
    auto waiter = [&](LoopTiming timing) -> Task<Stamp> {
        co_await WaitUntil([&] { return value >= 3; }, timing);
        co_return Now();
    };
    Host* host = MakeHost();
    // The value reaches 3 in frame 3's Update. The Update waiter is checked after the behaviours
    // and ends in that frame; the physics phase of frame 3 had already passed, so the physics
    // waiter ends in frame 4.
    host->onUpdate = [&](Host&) { ++value; };
    Task<Stamp> update = waiter(LoopTiming::Update);
    Task<Stamp> physics = waiter(LoopTiming::PhysicsStep);
    Frames(4, 0.02f);
    ASSERT_TRUE(update.IsCompleted());
    EXPECT_EQ(update.Result(), (Stamp{"Update", 3, 3}));
    ASSERT_TRUE(physics.IsCompleted());
    EXPECT_EQ(physics.Result(), (Stamp{"PhysicsStep", 4, 4}));

    // The condition already holds, so the task completes inside the call without a single frame.
    Task<Stamp> already = waiter(LoopTiming::Update);
    EXPECT_TRUE(already.IsCompleted());
}

TEST_F(TaskTest, TasksAwaitTasks) {
    auto outer = [&]() -> Task<int> {
        int a = co_await Add(1, 2, 2);
        // The first sum, 1 + 2 = 3, arrives in frame 2. This second task starts in that same frame
        // and needs one more, so the result 3 + 10 = 13 is there in frame 3.
        Task<int> b = Add(a, 10, 1);
        co_return co_await b;
    };
    Task<int> t = outer();
    Frames(2);
    EXPECT_FALSE(t.IsCompleted());
    Frames(1);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 13);
}

TEST_F(TaskTest, WhenAllEndsWithTheLastTask) {
    std::vector<Task<void>> tasks;
    // The tasks already run when they are created; WhenAll only waits for them. The shortest and
    // middle ones end in frames 1 and 2, the combined task with the longest in frame 3.
    for (int frames : {3, 1, 2}) tasks.push_back(WaitFramesTask(frames));
    Task<void> all = WhenAll(std::move(tasks));
    Frames(2);
    EXPECT_FALSE(all.IsCompleted());
    Frames(1);
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_NO_THROW(all.Result());

    // The variadic form accepts tasks of different result types together, here void and int, and
    // again ends with the slower one.
    Task<void> variadic = WhenAll(WaitFramesTask(1), Add(1, 1, 2));
    Frames(1);
    EXPECT_FALSE(variadic.IsCompleted());
    Frames(1);
    EXPECT_TRUE(variadic.IsCompleted());

    std::vector<Task<int>> sums;
    sums.push_back(Add(1, 2, 2));
    sums.push_back(Add(3, 4, 1));
    Task<std::vector<int>> results = WhenAll(std::move(sums));
    Frames(2);
    ASSERT_TRUE(results.IsCompleted());
    // Results keep the order of the input, not of completion: 1 + 2 comes first although its task
    // ends one frame after 3 + 4.
    EXPECT_EQ(results.Result(), (std::vector<int>{3, 7}));
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskThenRethrowsTheError) {
    Task<int> slow = Add(1, 1, 4);
    std::vector<Task<void>> tasks;
    tasks.push_back(Fail(1, "first failure"));
    tasks.push_back(Fail(2, "second failure"));
    Task<void> all = WhenAll(std::move(tasks));
    Frames(1);
    // One task has failed by now, but the combined task stays open until the second one is done
    // too.
    EXPECT_FALSE(all.IsCompleted());
    Frames(1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_TRUE(all.IsFaulted());
    try {
        all.Result();
        // Reached only if Result did not throw. Without it, a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "expected the failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first failure");
    }
    // Observed through WhenAll: nothing is logged.
    EXPECT_EQ(logs_.Count(LogLevel::Error), 0);
}

TEST_F(TaskTest, CancellingTheSourceCancelsTheWait) {
    CancellationSource source;
    bool caught = false;
    auto body = [&]() -> Task<void> {
        FrameTracker tracker(&destroyed);
        try {
            co_await Delay(10.f, source.Token());
        } catch (const OperationCanceledException&) {
            caught = true;
            // Rethrowing is what marks the task as cancelled. If the body swallowed the exception,
            // it would run to its end and count as completed normally.
            throw;
        }
    };
    Task<void> t = body();
    int fired = 0;
    CancellationRegistration reg = source.Token().Register([&] { ++fired; });
    // Adds 100 so that a callback that ran in spite of Dispose would show clearly, as 101 instead
    // of 1.
    CancellationRegistration disposed = source.Token().Register([&] { fired += 100; });
    disposed.Dispose();
    Frames(2);
    EXPECT_FALSE(t.IsCompleted());
    source.Cancel();
    // Checked before another frame runs: registered callbacks fire inside Cancel itself.
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(source.IsCancellationRequested());
    Frames(1);
    EXPECT_TRUE(caught);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_THROW(t.Result(), OperationCanceledException);

    // Already cancelled: the await throws at once.
    auto late = [&]() -> Task<void> { co_await Yield(source.Token()); };
    Task<void> lateTask = late();
    EXPECT_TRUE(lateTask.IsCanceled());
    // A default token never cancels.
    EXPECT_FALSE(CancellationToken{}.IsCancellationRequested());
    EXPECT_FALSE(CancellationToken{}.CanBeCanceled());
}

TEST_F(TaskTest, CancelledTasksAreNotLoggedAsErrors) {
    CancellationSource source;
    // The token is a parameter and not a capture. The closure is a temporary that dies with this
    // statement, while the parameter is kept in the coroutine frame for as long as the task waits.
    [](CancellationToken token) -> Task<void> { co_await Delay(5.f, token); }(source.Token()).Forget();
    Frames(1);
    source.Cancel();
    Frames(1);
    EXPECT_EQ(logs_.Count(LogLevel::Error), 0);
    EXPECT_EQ(TaskScheduler::Current().PendingWaitCount(), 0u);
}

TEST_F(TaskTest, LinkedSourceCancelsWithItsParent) {
    CancellationSource parent;
    CancellationSource linked = CancellationSource::CreateLinked({parent.Token()});
    EXPECT_FALSE(linked.IsCancellationRequested());
    parent.Cancel();
    // No frame runs between the two lines, so the linked source has to follow its parent at once.
    EXPECT_TRUE(linked.IsCancellationRequested());
}

TEST_F(TaskTest, DestroyingTheObjectCancelsItsToken) {
    Host* host = MakeHost();
    CancellationToken token = GetCancellationTokenOnDestroy(*host);
    int64_t firedInFrame = -1;
    // The returned registration is dropped, and the callback still fires later. Letting go of a
    // registration does not unregister it.
    token.Register([&] { firedInFrame = Time::FrameCount(); });
    auto body = [&]() -> Task<void> {
        FrameTracker tracker(&destroyed);
        // The condition is never true, so only the token can end this wait.
        co_await WaitUntil([] { return false; }, LoopTiming::Update, token);
    };
    Task<void> t = body();
    host->onUpdate = [&](Host& self) {
        if (Time::FrameCount() == 3) Destroy(self.GetSceneObject());
    };
    Frames(2);
    EXPECT_FALSE(token.IsCancellationRequested());
    Frames(1);
    // Destroyed at the end of frame 3: the callback fires and the waiting task ends in that same frame.
    EXPECT_EQ(firedInFrame, 3);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TaskTest, ImmediateDestroyIsSeenWhenTheTokenIsAsked) {
    Host* host = MakeHost();
    Frames(1);
    CancellationToken token = CancellationToken::BoundTo(*host->GetSceneObject());
    int fired = 0;
    token.Register([&] { ++fired; });
    DestroyImmediate(host->GetSceneObject());
    // Destroying the object does not run the callback by itself. The next check asks the token,
    // which then notices the loss and fires it, so the order of these checks matters.
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(fired, 1);
    Frames(1);
    // The callback fires once; neither asking the token nor running a frame repeats it.
    EXPECT_EQ(fired, 1);
    // Registering on a cancelled token runs the callback at once.
    token.Register([&] { ++fired; });
    EXPECT_EQ(fired, 2);
}

TEST_F(TaskTest, UnobservedFailureIsLogged) {
    Fail(1, "forgotten failure").Forget();
    { Task<void> dropped = Fail(2, "dropped failure"); }
    // Kept in a variable, so its failure is still waiting to be read when the log is checked.
    // Reading it through Result makes it observed, and it must not appear in the log at any level.
    Task<void> observed = Fail(1, "observed failure");
    Frames(3);
    EXPECT_THROW(observed.Result(), std::runtime_error);
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "forgotten failure"));
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "dropped failure"));
    EXPECT_FALSE(logs_.Contains("observed failure"));

    // A task that fails before its first suspension and is forgotten is logged at once.
    [](bool fail) -> Task<void> {
        // Thrown before any suspension, yet it does not escape the call: the co_return below makes
        // the lambda a coroutine, so the exception is stored in the task and reported by Forget.
        if (fail) throw std::runtime_error("failed synchronously");
        co_return;
    }(true)
                         .Forget();
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "failed synchronously"));

    // A forgotten task told what it does names it.
    Fail(1, "no such file").Forget("loading Stages/Sneak.prefab");
    Frames(2);
    // The text given to Forget is placed after "task" and before the colon, followed by the
    // exception's own message.
    EXPECT_TRUE(
        logs_.Contains(LogLevel::Error, "Unobserved exception in a task loading Stages/Sneak.prefab: no such file"));
}

TEST_F(TaskTest, EngineShutdownCancelsWaitingTasksAndFreesThem) {
    auto body = [&]() -> Task<void> {
        FrameTracker tracker(&destroyed);
        co_await Delay(100.f);
    };
    body().Forget();
    // One task is forgotten and one is still held. Shutdown has to free both coroutine frames, and
    // the held task must stay readable after the engine is gone and report itself as cancelled.
    Task<void> held = body();
    Frames(1);
    ResetEngine();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(held.IsCanceled());
    // Ending by shutdown counts as cancellation, so even the forgotten task leaves no error in the
    // log.
    EXPECT_EQ(logs_.Count(LogLevel::Error), 0);
}

}  // namespace
