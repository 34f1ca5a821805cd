/*
 * Forwards routine starts and stops to a scheduler: Start to the current one, Stop to the one that
 * started the routine.
 */
#include "engine/task/Routine.h"

#include "engine/task/TaskScheduler.h"

namespace engine {

RoutineHandle Routines::Start(Behaviour& owner, Routine routine) {
    return TaskScheduler::Current().StartRoutine(owner, std::move(routine));
}

void Routines::Stop(const RoutineHandle& handle) {
    if (handle.IsRunning()) handle.state_->scheduler->StopRoutine(*handle.state_.Get());
}

void Routines::StopAll(const Behaviour& owner) {
    // Without an engine or a scheduler there is nothing to stop.
    if (auto* engine = Engine::CurrentIfAny()) {
        if (auto* scheduler = engine->ServiceIfAny<TaskScheduler>()) scheduler->StopRoutines(owner);
    }
}

}  // namespace engine
