#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Screen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The Android side as the desktop plays it, offered through the Java object bridge: the host player class with
/// its activity (display size in pixels and points, forced orientation, elapsed real time, new instances through a
/// static "<init>", the share calls), the build version, the vibrator service and vibration effects. Classes and
/// methods appear at the API levels Android added them, so a caller that uses one too early fails as it would on a
/// phone. Vibrations and shares do nothing visible; they are recorded (shares in the bridge's call record).
class DesktopHost : public EngineService {
public:
    static constexpr const char* kPlayerClass = JavaBridge::kPlayerClass;
    static constexpr const char* kActivityClass = "engine.player.HostActivity";
    static constexpr const char* kVersionClass = "android.os.Build$VERSION";
    static constexpr const char* kVibratorClass = "android.os.Vibrator";
    static constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";
    static constexpr int kDefaultApiLevel = 30;

    /// Android's values of the VibrationEffect constants.
    static constexpr int kDefaultAmplitude = -1;
    static constexpr int kEffectClick = 0;
    static constexpr int kEffectDoubleClick = 1;
    static constexpr int kEffectTick = 2;
    static constexpr int kEffectHeavyClick = 5;

    struct Vibration {
        enum class Kind {
            Plain,       // vibrate(long), before effects existed
            OneShot,     // VibrationEffect.createOneShot
            Predefined,  // VibrationEffect.createPredefined
            Default,     // the player's default device vibration
        };
        Kind kind = Kind::Plain;
        int64_t milliseconds = 0;
        int amplitude = 0;
        int effect = 0;
        bool operator==(const Vibration&) const = default;
    };

    DesktopHost();
    ~DesktopHost() override;

    /// The current engine's host (installing it into the engine's bridge when needed).
    static DesktopHost& Current();

    /// Registers the host's classes for the current API level (again after every change of level).
    void Install(JavaBridge& bridge);

    int ApiLevel() const;
    /// Also re-registers the classes, so what exists follows the level.
    void ApiLevel(int level);

    /// The display's size in pixels; follows the engine's window unless set.
    void DisplaySize(int widthPixels, int heightPixels);
    void FollowScreenSize();
    /// Pixels per point; points are pixels divided by it.
    float Density() const;
    void Density(float pixelsPerPoint);

    /// Milliseconds since the host started, unless pinned.
    int64_t ElapsedRealtime() const;
    void PinElapsedRealtime(std::optional<int64_t> milliseconds);

    /// Without a vibrator, getSystemService("vibrator") answers null.
    void HasVibrator(bool present);
    const std::vector<Vibration>& Vibrations() const;
    void ClearVibrations();

    /// The last orientation the activity was forced to (also passed on to the screen); empty before any.
    std::optional<ScreenOrientation> ForcedOrientation() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    JavaBridge* bridge_ = nullptr;
};

}  // namespace engine
