/*
 * Builds Java-like host classes out of lambdas and registers them with a JavaBridge. The handlers
 * that need the device's condition reach one State shared with the DesktopHost setters and read it
 * when called, so a new size, density or pinned time takes effect at once. The API level also
 * decides which classes and methods exist, so changing it runs Install again. A vibration effect
 * travels as an EffectObject from its factory method to the vibrator, which adds its Vibration to
 * the recorded list.
 */
#include "engine/platform/DesktopHost.h"

#include "engine/platform/JavaBridge.h"

#include <chrono>
#include <cmath>
#include <string>

namespace engine {

namespace {

using Vibration = DesktopHost::Vibration;

// Carries a Vibration through the bridge as an opaque Java object. The vibrator's handler gets it
// back with a dynamic_cast, so an object of another type is recognised and refused.
class EffectObject : public JavaHostObject {
public:
    explicit EffectObject(Vibration v) : JavaHostObject(DesktopHost::kVibrationEffectClass), vibration(v) {}

    // A one-shot of 50 ms at the default amplitude reads "VibrationEffect.OneShot(50, -1)".
    std::string Describe() const override {
        if (vibration.kind == Vibration::Kind::Predefined) {
            return "VibrationEffect.Predefined(" + std::to_string(vibration.effect) + ")";
        }
        return "VibrationEffect.OneShot(" + std::to_string(vibration.milliseconds) + ", " +
               std::to_string(vibration.amplitude) + ")";
    }

    Vibration vibration;
};

// Nothing is converted: a missing argument throws std::out_of_range, and one held as another type,
// such as a long where an int is expected, throws std::bad_variant_access.
int32_t IntArg(const std::vector<JavaValue>& args, size_t i) { return std::get<int32_t>(args.at(i)); }
int64_t LongArg(const std::vector<JavaValue>& args, size_t i) { return std::get<int64_t>(args.at(i)); }

}  // namespace

// Owned by the host and held weakly by the registered handlers, so it ends with the host even
// while the bridge still has those handlers.
struct DesktopHost::State {
    int apiLevel = kDefaultApiLevel;
    std::optional<int> widthPixels;
    std::optional<int> heightPixels;
    float density = 1.f;
    std::optional<int64_t> pinnedRealtime;
    // A steady clock, so setting the system's wall clock neither jumps nor reverses the elapsed
    // time.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool hasVibrator = true;
    std::vector<Vibration> vibrations;
    std::optional<ScreenOrientation> forced;
    JavaRef activity = std::make_shared<JavaHostObject>(kActivityClass);
    JavaRef vibrator = std::make_shared<JavaHostObject>(kVibratorClass);

    int Width() const { return widthPixels ? *widthPixels : Screen::WindowWidth(); }
    int Height() const { return heightPixels ? *heightPixels : Screen::WindowHeight(); }

    int64_t Realtime() const {
        if (pinnedRealtime) return *pinnedRealtime;
        auto since = std::chrono::steady_clock::now() - started;
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }

    // The request is recorded even when no engine is running; the screen is told only when there
    // is one.
    void Force(ScreenOrientation orientation) {
        forced = orientation;
        if (Engine::CurrentIfAny()) Screen::Orientation(orientation);
    }
};

DesktopHost::DesktopHost() : state_(std::make_shared<State>()) {}

DesktopHost::~DesktopHost() = default;

DesktopHost& DesktopHost::Current() {
    // The returned bridge is dropped; the call is made for what it sets up before the host service
    // is looked up.
    JavaBridge::Current();
    return Engine::Current().Service<DesktopHost>();
}

void DesktopHost::Install(JavaBridge& bridge) {
    // Kept as a plain pointer without ownership, so the bridge must still exist when ApiLevel(int)
    // registers the classes again.
    bridge_ = &bridge;
    std::weak_ptr<State> weak = state_;
    // Host code holds the state weakly: a bridge that outlives its host answers with a failure, not a crash.
    auto with = [weak](auto fn) {
        // The argument pack lets one wrapper serve three handler shapes: a static field passes
        // nothing, a static method its arguments, and an instance method the object and its
        // arguments. The state comes first in each, and the lock keeps it alive until the handler
        // returns.
        return [weak, fn](auto&&... a) -> JavaValue {
            auto s = weak.lock();
            if (!s) throw JavaException("java.lang.IllegalStateException: the host is gone");
            return fn(*s, a...);
        };
    };
    using Args = const std::vector<JavaValue>&;
    // Read once per Install to choose what is registered below, whereas SDK_INT reads the state on
    // each access.
    int level = state_->apiLevel;

    JavaHostClass player(kPlayerClass);
    player.StaticField("currentActivity", "Landroid/app/Activity;",
                       with([](State& s) { return JavaValue(s.activity); }));
    player.StaticMethod("vibrate", "()V", with([](State& s, Args) {
                            s.vibrations.push_back({Vibration::Kind::Default, 0, 0, 0});
                            return JavaValue();
                        }));
    bridge.RegisterClass(std::move(player));

    JavaHostClass activity(kActivityClass);
    // Adds a float getter to the local activity by reference, so it must be used before activity
    // is moved into the bridge. The value function is copied into the handler, which outlives this
    // call.
    auto pixels = [&](const char* name, auto value) {
        activity.Method(name, "()F", with([value](State& s, JavaHostObject&, Args) { return JavaValue(value(s)); }));
    };
    pixels("getWidthPixels", [](State& s) { return static_cast<float>(s.Width()); });
    pixels("getHeightPixels", [](State& s) { return static_cast<float>(s.Height()); });
    // A width of 1080 pixels at density 3 gives 360 points.
    pixels("getPointWidth", [](State& s) { return static_cast<float>(s.Width()) / s.density; });
    pixels("getPointHeight", [](State& s) { return static_cast<float>(s.Height()) / s.density; });
    activity.Method("forceOrientationPortrait", "()V", with([](State& s, JavaHostObject&, Args) {
                        s.Force(ScreenOrientation::Portrait);
                        return JavaValue();
                    }));
    activity.Method("forceOrientationLandscape", "()V", with([](State& s, JavaHostObject&, Args) {
                        s.Force(ScreenOrientation::LandscapeLeft);
                        return JavaValue();
                    }));
    activity.Method("elapsedRealtime", "()J",
                    with([](State& s, JavaHostObject&, Args) { return JavaValue(s.Realtime()); }));
    activity.Method("getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;",
                    with([](State& s, JavaHostObject&, Args args) {
                        // A service name other than "vibrator" gets null as well. The vibrator
                        // handed out is the same object on every call.
                        bool vibrator = std::get<std::string>(args.at(0)) == "vibrator" && s.hasVibrator;
                        return JavaValue(vibrator ? s.vibrator : JavaRef());
                    }));
    // The share calls only reach the desktop host's call record; the desktop has nothing to post to.
    activity.StaticMethod("<init>", "()Lengine/player/HostActivity;",
                          [](Args) { return JavaValue(std::make_shared<JavaHostObject>(kActivityClass)); });
    activity.Method("postTwitterOrFacebook", "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                    [](JavaHostObject&, Args) { return JavaValue(); });
    activity.Method("createChooser", "(Ljava/lang/String;Ljava/lang/String;)V",
                    [](JavaHostObject&, Args) { return JavaValue(); });
    bridge.RegisterClass(std::move(activity));

    JavaHostClass version(kVersionClass);
    version.StaticField("SDK_INT", "I", with([](State& s) { return JavaValue(static_cast<int32_t>(s.apiLevel)); }));
    bridge.RegisterClass(std::move(version));

    JavaHostClass vibrator(kVibratorClass);
    // A duration of zero or less is ignored without an error and leaves no record, unlike
    // createOneShot, which throws for it.
    vibrator.Method("vibrate", "(J)V", with([](State& s, JavaHostObject&, Args args) {
                        int64_t ms = LongArg(args, 0);
                        if (ms > 0) s.vibrations.push_back({Vibration::Kind::Plain, ms, 0, 0});
                        return JavaValue();
                    }));
    if (level >= 26) {
        // Shares its name with the method above and is told apart by the signature, so both forms
        // can be called from level 26 on.
        vibrator.Method("vibrate", "(Landroid/os/VibrationEffect;)V", with([](State& s, JavaHostObject&, Args args) {
                            // A null reference and an object that is not an EffectObject both come
                            // out of the cast as null, so both end in the exception below.
                            const auto* effect = dynamic_cast<const EffectObject*>(std::get<JavaRef>(args.at(0)).get());
                            if (!effect) throw JavaException("java.lang.NullPointerException: no vibration effect");
                            s.vibrations.push_back(effect->vibration);
                            return JavaValue();
                        }));
    }
    bridge.RegisterClass(std::move(vibrator));

    // After a drop from 30 to 25 the effect class of the earlier Install would still be
    // registered, so it is taken out by name. Everything below belongs to that class, hence the
    // return.
    if (level < 26) {
        bridge.UnregisterClass(kVibrationEffectClass);
        return;
    }
    JavaHostClass effect(kVibrationEffectClass);
    effect.StaticField("DEFAULT_AMPLITUDE", JavaValue(int32_t{kDefaultAmplitude}));
    // Creating an effect touches no state and records nothing; the record is made when the effect
    // is passed to vibrate.
    effect.StaticMethod("createOneShot", "(JI)Landroid/os/VibrationEffect;", [](Args args) {
        int64_t ms = LongArg(args, 0);
        int32_t amplitude = IntArg(args, 1);
        if (ms <= 0) throw JavaException("java.lang.IllegalArgumentException: timing must be positive");
        // The default amplitude, -1, lies outside the range and is let through by name. Of the
        // others 1 and 255 pass, while 0 and 256 throw.
        if (amplitude != kDefaultAmplitude && (amplitude < 1 || amplitude > 255)) {
            throw JavaException("java.lang.IllegalArgumentException: amplitude must be between 1 and 255");
        }
        return JavaValue(std::make_shared<EffectObject>(Vibration{Vibration::Kind::OneShot, ms, amplitude, 0}));
    });
    // At level 28 the class exists with createOneShot but without these constants and
    // createPredefined.
    if (level >= 29) {
        effect.StaticField("EFFECT_CLICK", JavaValue(int32_t{kEffectClick}));
        effect.StaticField("EFFECT_DOUBLE_CLICK", JavaValue(int32_t{kEffectDoubleClick}));
        effect.StaticField("EFFECT_TICK", JavaValue(int32_t{kEffectTick}));
        effect.StaticField("EFFECT_HEAVY_CLICK", JavaValue(int32_t{kEffectHeavyClick}));
        effect.StaticMethod("createPredefined", "(I)Landroid/os/VibrationEffect;", [](Args args) {
            int32_t id = IntArg(args, 0);
            // The accepted ids are not contiguous: 0, 1, 2 and 5 pass, while 3 and 4 throw, so a
            // plain range check would not do.
            if (id != kEffectClick && id != kEffectDoubleClick && id != kEffectTick && id != kEffectHeavyClick) {
                throw JavaException("java.lang.IllegalArgumentException: unknown effect " + std::to_string(id));
            }
            return JavaValue(std::make_shared<EffectObject>(Vibration{Vibration::Kind::Predefined, 0, 0, id}));
        });
    }
    bridge.RegisterClass(std::move(effect));
}

int DesktopHost::ApiLevel() const { return state_->apiLevel; }

void DesktopHost::ApiLevel(int level) {
    // Stored first, because Install reads the level from the state. Before the first Install there
    // is no bridge, and the level just waits for it.
    state_->apiLevel = level;
    if (bridge_) Install(*bridge_);
}

void DesktopHost::DisplaySize(int widthPixels, int heightPixels) {
    state_->widthPixels = widthPixels;
    state_->heightPixels = heightPixels;
}

// Clears the sizes instead of copying the window's present size, so later resizes of the window
// show through.
void DesktopHost::FollowScreenSize() {
    state_->widthPixels.reset();
    state_->heightPixels.reset();
}

float DesktopHost::Density() const { return state_->density; }

// A refused value leaves the previous density in place. NaN fails the comparison and infinity
// fails isfinite.
void DesktopHost::Density(float pixelsPerPoint) {
    // Points are pixels divided by the density, so it must stay positive.
    if (pixelsPerPoint > 0.f && std::isfinite(pixelsPerPoint)) state_->density = pixelsPerPoint;
}

int64_t DesktopHost::ElapsedRealtime() const { return state_->Realtime(); }

// An empty value returns to the running clock, whose start is not moved by pinning: unpinned ten
// seconds after the start, it reads about 10000, whatever the pinned value was.
void DesktopHost::PinElapsedRealtime(std::optional<int64_t> milliseconds) { state_->pinnedRealtime = milliseconds; }
void DesktopHost::HasVibrator(bool present) { state_->hasVibrator = present; }
// Refers to the live list, so later vibrations and ClearVibrations show through it; copy it to
// keep a snapshot.
const std::vector<DesktopHost::Vibration>& DesktopHost::Vibrations() const { return state_->vibrations; }
void DesktopHost::ClearVibrations() { state_->vibrations.clear(); }
std::optional<ScreenOrientation> DesktopHost::ForcedOrientation() const { return state_->forced; }

}  // namespace engine
