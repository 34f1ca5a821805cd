#include "engine/task/TaskScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// A seconds-wait ends once elapsed >= wanted - kTolerance. The clocks add up float steps (0.02f is a little under
// 0.02), so forty physics steps make 0.79999998 s: without the tolerance a 0.8 s wait would end a step late.
constexpr double kTolerance = 1e-5;

std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace

TaskScheduler::TaskScheduler(Engine& engine) : engine_(engine) {
    auto hook = [this](FramePoint point, LoopTiming timing, bool routines) {
        hooks_.push_back(engine_.AddHook(point, [this, timing, routines] { RunPhase(timing, routines); }));
    };
    hook(frame::kPhysicsTasks, LoopTiming::PhysicsStep, false);
    hook(frame::kPhysicsRoutines, LoopTiming::PhysicsStep, true);
    hook(frame::kUpdateRoutines, LoopTiming::Update, true);
    hook(frame::kUpdateTasks, LoopTiming::Update, false);
    hook(frame::kLateRoutines, LoopTiming::LateUpdate, true);
    hook(frame::kLateTasks, LoopTiming::LateUpdate, false);
    hook(frame::kEndOfFrameRoutines, LoopTiming::EndOfFrame, true);
    hook(frame::kEndOfFrameTasks, LoopTiming::EndOfFrame, false);
    hooks_.push_back(engine_.AddHook(frame::kSettleWaits, [this] { Settle(); }));
}

TaskScheduler::~TaskScheduler() {
    // Whatever runs while we shut down finds this scheduler (the engine keeps it in its slot until it is gone).
    shuttingDown_ = true;
    PollBoundTokens();
    // Tasks end in cancellation (their frames then free themselves); routines just end. A task that waits again
    // while this runs is cancelled at once.
    bool any = true;
    while (any) {
        any = false;
        for (List& list : lists_) {
            if (list.entries.empty()) continue;
            any = true;
            Filter(list, [](const Entry& e, std::exception_ptr& error) {
                if (e.routine) return e.routine->running ? Verdict::StopRoutine : Verdict::Drop;
                error = std::make_exception_ptr(OperationCanceledException());
                return Verdict::Fire;
            });
        }
    }
    while (runningHead_) StopRoutine(*runningHead_);
    for (Engine::HookId id : hooks_) engine_.RemoveHook(id);
}

TaskScheduler& TaskScheduler::Current() { return Engine::Current().Service<TaskScheduler>(); }

std::size_t TaskScheduler::PendingWaitCount() const {
    std::size_t n = 0;
    for (const List& list : lists_) n += list.entries.size();
    return n;
}

RoutineHandle TaskScheduler::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) {
        Log::Error("Routines::Start was given an empty routine (already started or moved from).");
        return {};
    }
    SceneObject* object = owner.GetSceneObject();
    if (shuttingDown_ || !owner.Control()->object || !object || !object->ActiveInHierarchy()) {
        Log::Error("A routine cannot start: '" + (object ? object->Name() : std::string("(no object)")) +
                   "' is not active in the hierarchy.");
        return {};
    }
    auto* state = new detail::RoutineState();
    detail::RoutineRef ref(state);
    state->owner = &owner;
    state->deactivations = owner.DeactivationCount();
    state->root = routine.Release();
    state->current = state->root;
    state->root.promise().state = state;
    state->scheduler = this;
    Link(*state);
    StepRoutine(*state, nullptr);  // `ref` holds the count
    return RoutineHandle(std::move(ref));
}

void TaskScheduler::Link(detail::RoutineState& s) {
    ++s.refs;
    s.running = true;
    s.prev = nullptr;
    s.next = runningHead_;
    if (runningHead_) runningHead_->prev = &s;
    runningHead_ = &s;
    ++runningCount_;
}

void TaskScheduler::Unlink(detail::RoutineState& s) {
    if (!s.running) return;
    s.running = false;
    if (s.prev) s.prev->next = s.next;
    if (s.next) s.next->prev = s.prev;
    if (runningHead_ == &s) runningHead_ = s.next;
    s.prev = s.next = nullptr;
    --runningCount_;
    --s.refs;  // the list's count; the caller still holds one
}

void TaskScheduler::DestroyFrame(detail::RoutineState& s) {
    s.current = nullptr;
    if (s.root) std::exchange(s.root, nullptr).destroy();
}

void TaskScheduler::StopRoutine(detail::RoutineState& s) {
    if (!s.running) return;
    detail::RoutineRef keep(&s);
    Unlink(s);
    // A routine stopped from inside its own step is freed once that step suspends.
    if (!s.executing) DestroyFrame(s);
}

void TaskScheduler::StopRoutines(const Behaviour& owner) {
    std::vector<detail::RoutineRef> matching;
    for (detail::RoutineState* s = runningHead_; s; s = s->next) {
        if (s->owner.Raw() == &owner) matching.emplace_back(s);
    }
    for (auto& s : matching) StopRoutine(*s);
}

void TaskScheduler::StepRoutine(detail::RoutineState& s, std::exception_ptr error) {
    // The caller holds a count on the state.
    s.pendingError = std::move(error);
    s.executing = true;
    s.current.resume();
    s.executing = false;
    if (s.root.done()) {
        FinishRoutine(s);
    } else if (!s.running) {
        DestroyFrame(s);
    }
}

void TaskScheduler::FinishRoutine(detail::RoutineState& s) {
    std::exception_ptr error = s.root.promise().error;
    Unlink(s);
    if (error && !detail::IsCancellation(error)) {
        Behaviour* owner = s.owner.Get();
        std::string name = owner && owner->GetSceneObject() ? owner->GetSceneObject()->Name() : "(destroyed)";
        Log::Error("A routine of '" + name + "' ended with an exception: " + DescribeError(error));
    }
    DestroyFrame(s);
}

void TaskScheduler::AddWait(const detail::WaitSpec& spec, const CancellationToken& token, detail::RoutineState* routine,
                            detail::TaskWaiter* task) {
    // A routine that waits while the scheduler shuts down is stopped with the rest.
    if (shuttingDown_ && routine) return;
    Entry e{spec.kind, spec.clock, 0, 0, {0.0}, detail::RoutineRef(routine), {task}, token.State()};
    if (routine) {
        e.deactivations = routine->deactivations;
        e.ownerControl = routine->owner.Control().get();
    }
    switch (spec.kind) {
        case detail::WaitSpec::Kind::NextRun:
            break;
        case detail::WaitSpec::Kind::Ticks:
            e.tick = TickNow(spec.timing) + std::max(spec.ticks, 1);
            break;
        case detail::WaitSpec::Kind::Seconds:
            e.tick = TickNow(spec.timing) + 1;
            e.due = ClockNow(spec.timing, spec.clock) + spec.seconds - kTolerance;
            break;
        case detail::WaitSpec::Kind::Predicate:
            e.predicate = &spec.predicate;
            break;
    }
    ListFor(spec.timing, routine != nullptr).entries.push_back(std::move(e));
}

void TaskScheduler::WatchBoundToken(std::weak_ptr<detail::CancelState> state) {
    boundTokens_.push_back(std::move(state));
}

int64_t TaskScheduler::TickNow(LoopTiming timing) const {
    const Engine::Clock& c = engine_.GetClock();
    return timing == LoopTiming::PhysicsStep ? c.physicsSteps : c.frameCount;
}

double TaskScheduler::ClockNow(LoopTiming timing, DelayClock clock) const {
    const Engine::Clock& c = engine_.GetClock();
    bool physics = timing == LoopTiming::PhysicsStep;
    switch (clock) {
        case DelayClock::Scaled:
            return physics ? c.fixedTime : c.time;
        case DelayClock::Unscaled:
            return physics ? c.fixedUnscaledTime : c.unscaledTime;
        case DelayClock::Realtime:
            return c.realtime;
    }
    return c.time;
}

TaskScheduler::Verdict TaskScheduler::CheckSettle(const Entry& e, std::exception_ptr& error) {
    // A stopped routine's entry is not looked for here: it goes at its phase's next run.
    if (e.routine && e.OwnerLost()) return Verdict::StopRoutine;
    if (e.Cancelled()) {
        error = std::make_exception_ptr(OperationCanceledException());
        return Verdict::Fire;
    }
    return Verdict::Keep;
}

TaskScheduler::Verdict TaskScheduler::Check(const Entry& e, LoopTiming timing, std::exception_ptr& error) const {
    if (e.routine && !e.routine->running) return Verdict::Drop;
    Verdict v = CheckSettle(e, error);
    if (v != Verdict::Keep) return v;
    switch (e.kind) {
        case detail::WaitSpec::Kind::NextRun:
            return Verdict::Fire;
        case detail::WaitSpec::Kind::Ticks:
            return TickNow(timing) >= e.tick ? Verdict::Fire : Verdict::Keep;
        case detail::WaitSpec::Kind::Seconds:
            return TickNow(timing) >= e.tick && ClockNow(timing, e.clock) >= e.due ? Verdict::Fire : Verdict::Keep;
        case detail::WaitSpec::Kind::Predicate:
            try {
                return (*e.predicate)() ? Verdict::Fire : Verdict::Keep;
            } catch (...) {
                error = std::current_exception();
                return Verdict::Fire;
            }
    }
    return Verdict::Keep;
}

void TaskScheduler::Apply(Verdict verdict, Entry& e, std::exception_ptr error) {
    switch (verdict) {
        case Verdict::Keep:
        case Verdict::Drop:
            break;
        case Verdict::StopRoutine:
            StopRoutine(*e.routine);
            break;
        case Verdict::Fire:
            if (e.routine) {
                // Moved out, so that clearing the run's entries later need not touch the state again.
                detail::RoutineRef routine = std::move(e.routine);
                StepRoutine(*routine, std::move(error));
            } else {
                e.task->error = std::move(error);
                e.task->handle.resume();
            }
            break;
    }
}

template <class Fn>
void TaskScheduler::Filter(List& list, Fn&& verdict) {
    // The entries move to the spare buffer and are run from there, never touched by user code meanwhile; kept ones
    // go back in order, and waits that begin meanwhile queue behind them for the next run.
    if (list.running || list.entries.empty()) return;
    list.running = true;
    list.entries.swap(list.spare);
    for (Entry& e : list.spare) {
        std::exception_ptr error;
        Verdict v = verdict(e, error);
        if (v == Verdict::Keep) {
            list.entries.push_back(std::move(e));
        } else {
            Apply(v, e, std::move(error));
        }
    }
    list.spare.clear();
    list.running = false;
}

void TaskScheduler::RunPhase(LoopTiming timing, bool routines) {
    Filter(ListFor(timing, routines),
           [this, timing](const Entry& e, std::exception_ptr& error) { return Check(e, timing, error); });
}

void TaskScheduler::PollBoundTokens() {
    if (boundTokens_.empty()) return;
    std::vector<std::weak_ptr<detail::CancelState>> polled;
    polled.swap(boundTokens_);
    std::vector<std::weak_ptr<detail::CancelState>> alive;
    for (auto& weak : polled) {
        auto state = weak.lock();
        // Cancelling fires the callbacks; a cancelled or dropped token needs no more polling.
        if (state && !state->IsCancelled()) alive.push_back(std::move(weak));
    }
    // Tokens bound while the callbacks ran were added to the emptied list.
    alive.insert(alive.end(), std::make_move_iterator(boundTokens_.begin()),
                 std::make_move_iterator(boundTokens_.end()));
    boundTokens_.swap(alive);
}

void TaskScheduler::Settle() {
    PollBoundTokens();
    for (List& list : lists_) {
        // Most frames lose nothing: a read-only look keeps the lists where they are.
        if (std::any_of(list.entries.begin(), list.entries.end(), [](const Entry& e) { return e.SettleDue(); })) {
            Filter(list, &TaskScheduler::CheckSettle);
        }
    }
}

namespace detail {

void AddRoutineWait(RoutineState& state, const WaitSpec& spec, const CancellationToken& token) {
    state.scheduler->AddWait(spec, token, &state, nullptr);
}

}  // namespace detail

}  // namespace engine
