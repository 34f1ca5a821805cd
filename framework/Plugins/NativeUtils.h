#pragma once

#include "framework/Plugins/VibrationType.h"

#include <cstdint>
#include <string>

/// The application's bridge to the Android host: display size, forced orientation, elapsed real time, the API
/// level and vibrations. Every call makes fresh bridge handles and releases them, also when it fails. A failure on
/// the host side is logged as an error and the caller goes on: sizes, time and level then read 0 and a vibration
/// does nothing.
class NativeUtils {
public:
    /// Asks for a one-shot vibration on every API level.
    static inline const std::string vEffectOneShot = "EFFECT_DEFAULT_AMPLITUDE";
    static inline const std::string vEffectClick = "EFFECT_CLICK";
    static inline const std::string vEffectDClick = "EFFECT_DOUBLE_CLICK";
    static inline const std::string vEffectHClick = "EFFECT_HEAVY_CLICK";
    static inline const std::string vEffectTick = "EFFECT_TICK";

    /// The host activity's display size, truncated toward zero.
    static int getHeight();
    static int getWidth();
    static int getPointHeight();
    static int getPointWidth();
    static void forceOrientationLandscape();
    static void forceOrientationPortrait();
    /// Whole seconds of elapsed real time.
    static int64_t systemClockTime();
    /// Also written to the log.
    static int getAndroidApiLevel();

    /// None and values outside the patterns do nothing.
    static void PlayVibration(VibrationType vibrationType);
    static void PlayVibrationOnce();
    static void PlayVibrationOnceStrong();
    static void PlayVibrationOnceWeak();
    static void PlayVibrationDoubleStrong();
    static void PlayVibrationDoubleWeak();
    static void PlayVibrationTriple();

    // Not offered on this platform: each returns at once.
    static bool enableReviewWindow();
    static void reviewWindow(const std::string& appid);
    static void InitNotification();
    static void RegisterNotification();
    static void ScheduleNotification(int triggerInSeconds, const std::string& title, const std::string& message,
                                     int id);
    static void CancelAllNotifications();
    static void ShowAlert(const std::string& title, const std::string& message);
    static void PlayVibrationShortStrongOne();
    static void PlayVibrationShortStrongTwo();
    static void PlayVibrationShortWeakOne();
    static void PlayVibrationShortWeakTwo();
    static void PlayVibrationShortWeakThree();
    static void SetupHapticEngine();
    static void PlayHapticEngine(float intensity, float sharpness, float duration, float sustained);
    static void PlayHapticEngine(float intensity, float sharpness, float duration, float sustained, int eventCount,
                                 float interval);

private:
    static int androidOSVersion();
    static void _VibrationAndroid(const std::string& effectType, int64_t msec = 100);
    static void _Vibration();
};
