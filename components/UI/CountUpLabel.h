#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/task/Routine.h"
#include "foundation/Extensions/ActionExtensions.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "foundation/Utilities/InfiniteFloat.h"

namespace CountUp {

/// Toward zero, saturating at the int range (the float of the int maximum lies just above it).
inline int TruncateToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

/// The number between two ints at t, interpolated in single precision.
inline int At(int from, int to, float t) {
    const float f =
        engine::Mathf::Clamp01(t) * (static_cast<float>(to) - static_cast<float>(from)) + static_cast<float>(from);
    return TruncateToInt(f);
}

inline float At(float from, float to, float t) { return from + engine::Mathf::Clamp01(t) * (to - from); }

inline InfiniteFloat At(const InfiniteFloat& from, const InfiniteFloat& to, float t) {
    return InfiniteFloat::Lerp(from, to, t);
}

}  // namespace CountUp

/// A label over a platform label that shows a stored number through a composite format and counts it up (or
/// down) over time on the smoothed frame clock. A new change stops a running count, and a count starts from the
/// number shown last, so an interrupted count continues from what the player sees.
template <class Label, class T>
class CountUpLabel : public Label {
public:
    using Action = std::function<void()>;

    const T& Value() const { return value; }

    void ChangeValue(const std::string& format, const T& newValue) {
        BehaviourExtensions::SafeStopRoutine(*this, routine);
        value = newValue;
        Write(format, newValue);
    }

protected:
    /// On an inactive label the target is shown and stored, and the callback called, at once.
    void StartCount(const std::string& format, const T& toValue, float duration, Action callback) {
        if (!callback) callback = ActionExtensions::EmptyAction;
        BehaviourExtensions::SafeStopRoutine(*this, routine);
        const T old = value;
        if (this->GetSceneObject()->ActiveInHierarchy()) {
            routine = BehaviourExtensions::CallLerpSmooth(
                *this, duration,
                [this, format, old, toValue](float t) {
                    value = CountUp::At(old, toValue, t);
                    Write(format, value);
                },
                std::move(callback));
            return;
        }
        routine = engine::RoutineHandle();
        value = toValue;
        Write(format, toValue);
        callback();
    }

    /// The label's text for the number n.
    virtual std::string TextOf(const std::string& format, const T& n) const { return engine::Format(format, n); }

private:
    void Write(const std::string& format, const T& n) { this->SetText(TextOf(format, n)); }

    T value{};
    engine::RoutineHandle routine;
};
