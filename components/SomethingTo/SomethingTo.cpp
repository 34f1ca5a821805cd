#include "components/SomethingTo/SomethingTo.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "foundation/Extensions/KeyCurveExtensions.h"

namespace {

const bool kRegistered =
    engine::TypeBuilder<SomethingTo, engine::Behaviour>(SomethingTo::kTypeName)
        .Method("Stop", &SomethingTo::Stop)
        .Done() &&
    engine::RegisterEnum<EasingType>("EasingType", {{"Linear", EasingType::Linear}, {"Smooth", EasingType::Smooth}});

}  // namespace

SomethingTo::SomethingTo() : update(ActionExtensions::EmptyActionFloat), callback(ActionExtensions::EmptyAction) {}

void SomethingTo::Begin(FloatAction writer, float interval, Action done, EasingType easingType) {
    // A negative interval would make the progress fall for ever and the tween never end.
    if (interval < 0) {
        engine::Log::Error(std::string(TypeName()) + ": interval " + std::to_string(interval) +
                           " is negative; it ends on the next frame.");
        interval = 0;
    }
    SetUpdate(std::move(writer), easingType);
    callback = ActionExtensions::OrEmpty(std::move(done));
    speed = 1 / interval;
    lerp = 0;
}

void SomethingTo::SetUpdate(FloatAction writer, EasingType easingType) {
    if (!writer) writer = ActionExtensions::EmptyActionFloat;
    if (easingType == EasingType::Smooth) {
        update = [writer = std::move(writer)](float t) { writer(KeyCurveExtensions::Smooth01.Evaluate(t)); };
    } else {
        update = std::move(writer);
    }
}

void SomethingTo::Stop() { lerp = 1; }

void SomethingTo::Update() {
    if (!(lerp < 1)) return;
    lerp += engine::Time::DeltaTime() * speed;
    // Also catches NaN (a zero interval in a paused frame): it counts as done.
    if (lerp < 1) {
        auto step = update;
        step(lerp);
        return;
    }
    lerp = 1;
    auto step = update;
    auto done = callback;
    step(1);
    done();
}
