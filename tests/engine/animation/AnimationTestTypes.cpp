/*
 * Gives the animation tests one shared journal and registers the recording types by name, so that
 * animation events find their methods and curves find their fields through the type registry.
 */
#include "tests/engine/animation/AnimationTestTypes.h"

#include "engine/core/TypeRegistry.h"

namespace engine::testing {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

namespace {

// Initialising this constant is what performs the registration, so a test only has to link this
// code.
const bool kRegistered = [] {
    TypeBuilder<RecordingBehaviour, StateMachineBehaviour>("Tests.RecordingBehaviour")
        .Field("label", &RecordingBehaviour::label)
        .Field("updates", &RecordingBehaviour::updates)
        .Done();
    TypeBuilder<StepReceiver, Behaviour>("Tests.StepReceiver")
        .Method("OnStep", &StepReceiver::OnStep)
        .Method("OnFootfall", &StepReceiver::OnFootfall)
        .Done();
    TypeBuilder<Tint, Behaviour>("Tests.Tint")
        .Field("color", &Tint::color)
        .Field("level", &Tint::level)
        .Method("OnAnimationApplied", &Tint::OnAnimationApplied)
        .Done();
    return true;
}();

}  // namespace

}  // namespace engine::testing
