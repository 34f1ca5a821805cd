#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/LoopTiming.h"
#include "engine/task/Routine.h"
#include "engine/task/Waits.h"

namespace engine {

/// Resumes the engine's waiting routines and tasks at their loop phases. One per engine, made on first use.
///
/// Within a hook, routines and tasks run at their places of engine/core/FrameOrder.h: physics phase: tasks,
/// then routines; after Update: routines, then tasks; after LateUpdate and at the end of the frame: routines,
/// then tasks. After the deferred destruction is flushed, tokens bound to objects are polled and the waits of
/// lost owners and cancelled tokens are settled, so that both happen in the frame the object went away.
class TaskScheduler final : public EngineService {
public:
    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// The current engine's scheduler.
    static TaskScheduler& Current();

    std::size_t RunningRoutineCount() const { return runningCount_; }
    /// Waits not yet resumed, of routines and tasks.
    std::size_t PendingWaitCount() const;

    // Used by the awaiters and Routines.
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(detail::RoutineState& state);
    void StopRoutines(const Behaviour& owner);
    void AddWait(const detail::WaitSpec& spec, const CancellationToken& token, detail::RoutineState* routine,
                 detail::TaskWaiter* task);
    bool ShuttingDown() const { return shuttingDown_; }
    void WatchBoundToken(std::weak_ptr<detail::CancelState> state);

private:
    // The owner's liveness is copied in, so that sweeping the waits reads the entries and the (few, shared)
    // owners, not every routine's state.
    struct Entry {
        detail::WaitSpec::Kind kind;
        DelayClock clock;
        unsigned deactivations;
        int64_t tick;  // Ticks: the tick to reach; Seconds: the first tick that may end the wait
        union {
            double due;                              // Seconds: the clock value that ends the wait
            const std::function<bool()>* predicate;  // in the waiting frame, which outlives the entry's use
        };
        detail::RoutineRef routine;  // empty for a task's wait
        union {
            detail::TaskWaiter* task;
            const detail::ObjectControl* ownerControl;  // a routine's owner, kept alive by the routine's state
        };
        std::shared_ptr<detail::CancelState> cancel;

        bool OwnerLost() const {
            // The control names the live object itself, the owning behaviour.
            return !ownerControl->object ||
                   static_cast<const Behaviour*>(ownerControl->object)->DeactivationCount() != deactivations;
        }
        bool Cancelled() const { return cancel && cancel->IsCancelled(); }
        /// Settling would end it; asks nothing that runs callbacks.
        bool SettleDue() const { return (routine && OwnerLost()) || (cancel && cancel->CancelDue()); }
    };
    enum class Verdict { Keep, Drop, Fire, StopRoutine };
    struct List {
        std::vector<Entry> entries;
        std::vector<Entry> spare;  // the entries being run; keeps its capacity from run to run
        bool running = false;
    };
    static constexpr int kTimings = 4;

    List& ListFor(LoopTiming timing, bool routine) { return lists_[static_cast<int>(timing) * 2 + (routine ? 1 : 0)]; }
    void RunPhase(LoopTiming timing, bool routines);
    /// Ends the waits of lost owners and cancelled tokens, wherever they wait.
    void Settle();
    void PollBoundTokens();
    Verdict Check(const Entry& e, LoopTiming timing, std::exception_ptr& error) const;
    /// The verdict wherever the entry waits: only lost owners and cancellation end it.
    static Verdict CheckSettle(const Entry& e, std::exception_ptr& error);
    void Apply(Verdict verdict, Entry& e, std::exception_ptr error);
    void StepRoutine(detail::RoutineState& state, std::exception_ptr error);
    void FinishRoutine(detail::RoutineState& state);
    void Link(detail::RoutineState& state);
    void Unlink(detail::RoutineState& state);
    static void DestroyFrame(detail::RoutineState& state);
    double ClockNow(LoopTiming timing, DelayClock clock) const;
    int64_t TickNow(LoopTiming timing) const;
    template <class Fn>
    void Filter(List& list, Fn&& verdict);

    Engine& engine_;
    std::vector<Engine::HookId> hooks_;
    List lists_[kTimings * 2];
    detail::RoutineState* runningHead_ = nullptr;  // each running state holds a count for this list
    std::size_t runningCount_ = 0;
    std::vector<std::weak_ptr<detail::CancelState>> boundTokens_;
    bool shuttingDown_ = false;
};

}  // namespace engine
