/*
 * Forwards calls to Java objects on the Android host and turns failures there into logged fallback
 * values. Sizes, orientation and time go through the current activity by method name. A vibration
 * pattern is an effect name plus a duration, and _VibrationAndroid decides by API level which of
 * the two is used. The helpers androidOSVersion and _VibrationAndroid let exceptions out and rely
 * on the Guarded call around them.
 */
#include "framework/Plugins/NativeUtils.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/JavaBridge.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

namespace {

// A new pattern needs an entry here and a case in PlayVibration, whose default branch otherwise
// ignores it.
const bool kRegistered =
    engine::RegisterEnum<VibrationType>("VibrationType", {{"None", VibrationType::None},
                                                          {"Once", VibrationType::Once},
                                                          {"OnceStrong", VibrationType::OnceStrong},
                                                          {"OnceWeak", VibrationType::OnceWeak},
                                                          {"DoubleStrong", VibrationType::DoubleStrong},
                                                          {"DoubleWeak", VibrationType::DoubleWeak},
                                                          {"Triple", VibrationType::Triple}});

// The $ joins a nested Java class to its outer class in the binary name used for class lookup.
constexpr const char* kVersionClass = "android.os.Build$VERSION";
constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";

/// A failure on the host must not stop the caller (a vibration inside the goal sequence, a size poll each frame):
/// it is logged and the operation answers `fallback`.
template <class R, class Fn>
R Guarded(const char* operation, R fallback, Fn&& fn) {
    // R is deduced from the fallback alone, and the result of fn is converted to it. Exceptions
    // not derived from std::exception still reach the caller.
    try {
        return fn();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("NativeUtils.") + operation + ": " + e.what());
        return fallback;
    }
}

template <class Fn>
void Guarded(const char* operation, Fn&& fn) {
    // Reuses the value-returning overload with a dummy 0, so the catch and log code exists once.
    Guarded(operation, 0, [&] {
        fn();
        return 0;
    });
}

template <class R>
R CallActivity(const char* method) {
    // The activity is fetched anew on each call, so no handle to an earlier activity is kept.
    engine::JavaClass player(engine::JavaBridge::kPlayerClass);
    engine::JavaObject activity = player.GetStatic<engine::JavaObject>("currentActivity");
    return activity.Call<R>(method);
}

/// Truncation toward zero; a value an int cannot hold is clamped, and NaN reads 0.
int TruncateToInt(float value) {
    // NaN compares false with both limits, so without this test it would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    // The largest int, 2147483647, becomes 2147483648 as a float, one more than an int holds. With
    // > instead of >= that value would reach the cast. In range, 1079.9 gives 1079 and -0.5 gives
    // 0.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int SizeFromActivity(const char* operation, const char* method) {
    return Guarded(operation, 0, [&] { return TruncateToInt(CallActivity<float>(method)); });
}

}  // namespace

int NativeUtils::getHeight() { return SizeFromActivity("getHeight", "getHeightPixels"); }
int NativeUtils::getWidth() { return SizeFromActivity("getWidth", "getWidthPixels"); }
int NativeUtils::getPointHeight() { return SizeFromActivity("getPointHeight", "getPointHeight"); }
int NativeUtils::getPointWidth() { return SizeFromActivity("getPointWidth", "getPointWidth"); }

void NativeUtils::forceOrientationLandscape() {
    Guarded("forceOrientationLandscape", [] { CallActivity<void>("forceOrientationLandscape"); });
}

void NativeUtils::forceOrientationPortrait() {
    Guarded("forceOrientationPortrait", [] { CallActivity<void>("forceOrientationPortrait"); });
}

int64_t NativeUtils::systemClockTime() {
    // The fallback is spelled int64_t because it sets the return type; a plain 0 would narrow the
    // time to int. The division drops the remainder: 12999 gives 12.
    return Guarded("systemClockTime", int64_t{0}, [] { return CallActivity<int64_t>("elapsedRealtime") / 1000; });
}

int NativeUtils::getAndroidApiLevel() {
    return Guarded("getAndroidApiLevel", 0, [] {
        int level = androidOSVersion();
        engine::Log::Info(std::to_string(level));
        return level;
    });
}

// Has no fallback of its own: a 0 here would look like an old API level to _VibrationAndroid and
// send it down the plain vibrate path instead of ending the call.
int NativeUtils::androidOSVersion() {
    engine::JavaClass version(kVersionClass);
    return version.GetStatic<int32_t>("SDK_INT");
}

// The user's setting is not consulted here; VibrationManager checks it before calling.
void NativeUtils::PlayVibration(VibrationType vibrationType) {
    switch (vibrationType) {
        case VibrationType::Once:
            PlayVibrationOnce();
            break;
        case VibrationType::OnceStrong:
            PlayVibrationOnceStrong();
            break;
        case VibrationType::OnceWeak:
            PlayVibrationOnceWeak();
            break;
        case VibrationType::DoubleStrong:
            PlayVibrationDoubleStrong();
            break;
        case VibrationType::DoubleWeak:
            PlayVibrationDoubleWeak();
            break;
        case VibrationType::Triple:
            PlayVibrationTriple();
            break;
        default:
            break;
    }
}

// The duration matters only where no predefined effect is used: this is the click effect from API
// level 29 on and a 20 ms vibration below it. The next three patterns work the same way.
void NativeUtils::PlayVibrationOnce() {
    Guarded("PlayVibrationOnce", [] { _VibrationAndroid(vEffectClick, 20); });
}
void NativeUtils::PlayVibrationOnceStrong() {
    Guarded("PlayVibrationOnceStrong", [] { _VibrationAndroid(vEffectHClick, 50); });
}
void NativeUtils::PlayVibrationOnceWeak() {
    Guarded("PlayVibrationOnceWeak", [] { _VibrationAndroid(vEffectTick, 10); });
}
void NativeUtils::PlayVibrationDoubleStrong() {
    Guarded("PlayVibrationDoubleStrong", [] { _VibrationAndroid(vEffectDClick, 80); });
}
// The one-shot name bypasses the predefined effects, so this pattern is its 100 ms on every API
// level, as the triple one is its 200 ms.
void NativeUtils::PlayVibrationDoubleWeak() {
    Guarded("PlayVibrationDoubleWeak", [] { _VibrationAndroid(vEffectOneShot, 100); });
}
void NativeUtils::PlayVibrationTriple() {
    Guarded("PlayVibrationTriple", [] { _VibrationAndroid(vEffectOneShot, 200); });
}

void NativeUtils::_VibrationAndroid(const std::string& effectType, int64_t msec) {
    // Every handle below is released when this call ends, also when one of the calls throws.
    engine::JavaClass player(engine::JavaBridge::kPlayerClass);
    engine::JavaObject activity = player.GetStatic<engine::JavaObject>("currentActivity");
    engine::JavaObject vibrator = activity.Call<engine::JavaObject>("getSystemService", "vibrator");
    // VibrationEffect exists from API level 26, so this branch must return before the class is
    // looked up.
    if (androidOSVersion() < 26) {
        vibrator.Call<void>("vibrate", msec);
        return;
    }
    engine::JavaClass effectClass(kVibrationEffectClass);
    engine::JavaObject effect;
    // Predefined effects exist from API level 29. With EFFECT_TICK and 10 ms, level 25 has already
    // vibrated for 10 ms above, level 28 builds a 10 ms one-shot, and level 30 plays the tick and
    // ignores the duration.
    if (effectType != vEffectOneShot && androidOSVersion() >= 29) {
        // The effect name doubles as the name of the static Java field that holds the id, so those
        // strings must match the Java constants exactly. vEffectOneShot is only compared and never
        // looked up.
        int32_t id = effectClass.GetStatic<int32_t>(effectType);
        effect = effectClass.CallStatic<engine::JavaObject>("createPredefined", id);
    } else {
        int32_t amplitude = effectClass.GetStatic<int32_t>("DEFAULT_AMPLITUDE");
        // The Java method takes a long and an int, which is why the duration is int64_t and the
        // amplitude int32_t.
        effect = effectClass.CallStatic<engine::JavaObject>("createOneShot", msec, amplitude);
    }
    vibrator.Call<void>("vibrate", effect);
}

void NativeUtils::_Vibration() {
    engine::JavaClass player(engine::JavaBridge::kPlayerClass);
    player.CallStatic<void>("vibrate");
}

bool NativeUtils::enableReviewWindow() { return false; }
void NativeUtils::reviewWindow(const std::string&) {}
void NativeUtils::InitNotification() {}
void NativeUtils::RegisterNotification() {}
void NativeUtils::ScheduleNotification(int, const std::string&, const std::string&, int) {}
void NativeUtils::CancelAllNotifications() {}
void NativeUtils::ShowAlert(const std::string&, const std::string&) {}
void NativeUtils::PlayVibrationShortStrongOne() {}
void NativeUtils::PlayVibrationShortStrongTwo() {}
void NativeUtils::PlayVibrationShortWeakOne() {}
void NativeUtils::PlayVibrationShortWeakTwo() {}
void NativeUtils::PlayVibrationShortWeakThree() {}
void NativeUtils::SetupHapticEngine() {}
void NativeUtils::PlayHapticEngine(float, float, float, float) {}
void NativeUtils::PlayHapticEngine(float, float, float, float, int, float) {}
