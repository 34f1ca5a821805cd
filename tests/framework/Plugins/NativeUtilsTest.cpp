/*
 * Drives the vibration, screen, clock and orientation calls of NativeUtils against a simulated
 * Android host. A test first sets up the host, for example its API level or display size, then
 * makes the call and looks at two records: the bridge lists the Java calls as text, and the host
 * lists the effects that reached it. Both records grow until they are cleared, so loops over cases
 * clear them before each call. A LiveHandles count of 0 shows that the Java references taken on
 * the way were released.
 */
#include "framework/Plugins/NativeUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Screen.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

using Texts = std::vector<std::string>;
using Vibration = DesktopHost::Vibration;

class NativeUtilsTest : public ::testing::Test {
protected:
    // Some tests provoke errors on purpose. Only the output to stderr is switched off; the tests
    // still read the messages through test.Logs(). The switch is static, so the destructor has to
    // turn it on again for the tests that follow.
    NativeUtilsTest() { Log::SetStderrEnabled(false); }
    ~NativeUtilsTest() override { Log::SetStderrEnabled(true); }

    /// Every vibration starts by finding the activity, its vibrator and the API level.
    static Texts Opening() {
        return {"engine.player.HostPlayer.currentActivity", "engine.player.HostActivity.getSystemService(\"vibrator\")",
                "android.os.Build$VERSION.SDK_INT"};
    }

    // Members are initialised in this order, so the engine is up before Current() is asked for the
    // host and the bridge.
    engine::testing::TestEngine test;
    DesktopHost& host = DesktopHost::Current();
    JavaBridge& bridge = JavaBridge::Current();
};

struct PatternCase {
    int api;
    void (*play)();
    const char* name;
    Texts calls;  // after the opening
    Vibration vibration;
};

const std::string kSdk = "android.os.Build$VERSION.SDK_INT";
const std::string kAmplitude = "android.os.VibrationEffect.DEFAULT_AMPLITUDE";

// The calls for a one-shot: the default amplitude is read over the bridge first, comes back as -1
// and is passed on. For 20 the last text ends in OneShot(20, -1)).
Texts OneShot(int ms) {
    std::string m = std::to_string(ms);
    return {kAmplitude, "android.os.VibrationEffect.createOneShot(" + m + ", -1)",
            "android.os.Vibrator.vibrate(VibrationEffect.OneShot(" + m + ", -1))"};
}
// Takes head by value, so the caller's list stays as it was. The order matters, since the recorded
// calls are compared as a sequence.
Texts Plus(Texts head, const Texts& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}
// A predefined effect takes four calls: the API level is read again, the effect's constant is read
// for its number, and that number goes into createPredefined. EFFECT_TICK, for one, arrives as 2.
Texts Predefined(const std::string& field, int id) {
    std::string i = std::to_string(id);
    return {kSdk, "android.os.VibrationEffect." + field, "android.os.VibrationEffect.createPredefined(" + i + ")",
            "android.os.Vibrator.vibrate(VibrationEffect.Predefined(" + i + "))"};
}
Texts Plain(int ms) { return {"android.os.Vibrator.vibrate(" + std::to_string(ms) + ")"}; }

// These three build what the host should have recorded: kind, length, amplitude and effect id,
// with 0 where the kind does not use a value.
Vibration PlainV(int ms) { return {Vibration::Kind::Plain, ms, 0, 0}; }
Vibration OneShotV(int ms) { return {Vibration::Kind::OneShot, ms, -1, 0}; }
Vibration PredefinedV(int id) { return {Vibration::Kind::Predefined, 0, 0, id}; }

TEST_F(NativeUtilsTest, EachPatternMakesTheBridgeCallsOfItsApiLevel) {
    using N = NativeUtils;
    // Each row lists only what follows the three opening calls. Once at level 27 thus makes seven
    // in all: the opening, the second read of the level and the three calls of a one-shot. At
    // level 25 it makes four.
    const std::vector<PatternCase> cases = {
        // Below 26 every pattern is the plain vibrate(long) of its length.
        {25, N::PlayVibrationOnce, "Once", Plain(20), PlainV(20)},
        {25, N::PlayVibrationOnceStrong, "OnceStrong", Plain(50), PlainV(50)},
        {25, N::PlayVibrationOnceWeak, "OnceWeak", Plain(10), PlainV(10)},
        {25, N::PlayVibrationDoubleStrong, "DoubleStrong", Plain(80), PlainV(80)},
        {25, N::PlayVibrationDoubleWeak, "DoubleWeak", Plain(100), PlainV(100)},
        {25, N::PlayVibrationTriple, "Triple", Plain(200), PlainV(200)},
        // 26 to 28: one-shots at the default amplitude; click patterns read the level a second time.
        {27, N::PlayVibrationOnce, "Once", Plus({kSdk}, OneShot(20)), OneShotV(20)},
        {27, N::PlayVibrationOnceStrong, "OnceStrong", Plus({kSdk}, OneShot(50)), OneShotV(50)},
        {27, N::PlayVibrationOnceWeak, "OnceWeak", Plus({kSdk}, OneShot(10)), OneShotV(10)},
        {27, N::PlayVibrationDoubleStrong, "DoubleStrong", Plus({kSdk}, OneShot(80)), OneShotV(80)},
        {27, N::PlayVibrationDoubleWeak, "DoubleWeak", OneShot(100), OneShotV(100)},
        {27, N::PlayVibrationTriple, "Triple", OneShot(200), OneShotV(200)},
        // From 29 the click patterns are predefined effects; the others stay one-shots.
        {30, N::PlayVibrationOnce, "Once", Predefined("EFFECT_CLICK", 0), PredefinedV(0)},
        {30, N::PlayVibrationOnceStrong, "OnceStrong", Predefined("EFFECT_HEAVY_CLICK", 5), PredefinedV(5)},
        {30, N::PlayVibrationOnceWeak, "OnceWeak", Predefined("EFFECT_TICK", 2), PredefinedV(2)},
        {30, N::PlayVibrationDoubleStrong, "DoubleStrong", Predefined("EFFECT_DOUBLE_CLICK", 1), PredefinedV(1)},
        {30, N::PlayVibrationDoubleWeak, "DoubleWeak", OneShot(100), OneShotV(100)},
        {30, N::PlayVibrationTriple, "Triple", OneShot(200), OneShotV(200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.api) + " " + c.name);
        // The rows change the level within one engine, so a level remembered from an earlier play
        // would choose the wrong branch here.
        host.ApiLevel(c.api);
        bridge.ClearCalls();
        host.ClearVibrations();
        c.play();
        EXPECT_EQ(bridge.CallTexts(), Plus(Opening(), c.calls));
        EXPECT_EQ(host.Vibrations(), std::vector<Vibration>{c.vibration});
        // The text of a call does not tell whether it succeeded, so each call's error is checked
        // as well.
        for (const auto& call : bridge.Calls()) EXPECT_EQ(call.error, "") << call.Text();
        EXPECT_EQ(bridge.LiveHandles(), 0);
    }
}

TEST_F(NativeUtilsTest, ThePlainVibrationPassesItsLengthAsAJavaLong) {
    host.ApiLevel(25);
    NativeUtils::PlayVibrationOnce();
    const auto& last = bridge.Calls().back();
    // The JNI signature for one long and no result. It picks this overload of vibrate over the one
    // that takes a VibrationEffect.
    EXPECT_EQ(last.signature, "(J)V");
    ASSERT_EQ(last.args.size(), 1u);
    // std::get throws when the variant holds another type, so an argument passed as a 32-bit int
    // would fail here even with the value 20.
    EXPECT_EQ(std::get<int64_t>(last.args[0]), 20);
}

TEST_F(NativeUtilsTest, PlayVibrationByTypeFollowsThePatternTableAndIgnoresOtherValues) {
    host.ApiLevel(30);
    struct Case {
        VibrationType type;
        std::vector<Vibration> played;
    };
    const std::vector<Case> cases = {
        {VibrationType::None, {}},
        {VibrationType::Once, {PredefinedV(0)}},
        {VibrationType::OnceStrong, {PredefinedV(5)}},
        {VibrationType::OnceWeak, {PredefinedV(2)}},
        {VibrationType::DoubleStrong, {PredefinedV(1)}},
        {VibrationType::DoubleWeak, {OneShotV(100)}},
        {VibrationType::Triple, {OneShotV(200)}},
        {static_cast<VibrationType>(7), {}},
        {static_cast<VibrationType>(-1), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        bridge.ClearCalls();
        host.ClearVibrations();
        NativeUtils::PlayVibration(c.type);
        EXPECT_EQ(host.Vibrations(), c.played);
        // A type without a pattern must be turned down before the opening calls; finding the
        // activity and then playing nothing would fail this check.
        if (c.played.empty()) {
            EXPECT_TRUE(bridge.Calls().empty());
        }
    }
}

TEST_F(NativeUtilsTest, SizesAreTheActivitysTruncatedTowardZero) {
    host.DisplaySize(1125, 2436);
    // Points are pixels divided by the density. 1125 / 2.625 is 428.57, so rounding up or to the
    // nearest would give 429 and fail. 2436 / 2.625 is exactly 928, and 2.625 has an exact float
    // form, so no rounding error can pull it down to 927.
    host.Density(2.625f);
    EXPECT_EQ(NativeUtils::getWidth(), 1125);
    EXPECT_EQ(NativeUtils::getHeight(), 2436);
    EXPECT_EQ(NativeUtils::getPointWidth(), 428);   // 428.57
    EXPECT_EQ(NativeUtils::getPointHeight(), 928);  // 928.0
    EXPECT_EQ(bridge.CallTexts().back(), "engine.player.HostActivity.getPointHeight()");
    EXPECT_EQ(bridge.LiveHandles(), 0);
}

TEST_F(NativeUtilsTest, SystemClockTimeIsWholeSecondsOfElapsedRealtime) {
    // 999 and 1999 would come out one higher if the division rounded. The last value does not fit
    // 32 bits: its low 32 bits are all 0, so a narrowed clock would answer 0 instead of
    // 1099511627.
    for (auto [ms, seconds] : std::vector<std::pair<int64_t, int64_t>>{
             {0, 0}, {999, 0}, {1999, 1}, {2000, 2}, {int64_t{1} << 40, (int64_t{1} << 40) / 1000}}) {
        host.PinElapsedRealtime(ms);
        EXPECT_EQ(NativeUtils::systemClockTime(), seconds) << ms;
    }
}

TEST_F(NativeUtilsTest, TheApiLevelIsLoggedWhenAsked) {
    host.ApiLevel(27);
    EXPECT_EQ(NativeUtils::getAndroidApiLevel(), 27);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Info, "27"));
}

TEST_F(NativeUtilsTest, ForcedOrientationsReachTheActivity) {
    NativeUtils::forceOrientationLandscape();
    // Landscape without a side means LandscapeLeft.
    EXPECT_EQ(host.ForcedOrientation(), ScreenOrientation::LandscapeLeft);
    NativeUtils::forceOrientationPortrait();
    EXPECT_EQ(host.ForcedOrientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(bridge.CallTexts().back(), "engine.player.HostActivity.forceOrientationPortrait()");
}

TEST_F(NativeUtilsTest, AHostFailureIsLoggedReleasesItsHandlesAndLetsTheCallerGoOn) {
    // Without a vibrator the pattern fails partway, after the activity has already been fetched.
    // The handle count below therefore covers the error path, where an early exit could leave
    // references behind.
    host.HasVibrator(false);
    EXPECT_NO_THROW(NativeUtils::PlayVibrationTriple());
    EXPECT_TRUE(host.Vibrations().empty());
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "NativeUtils.PlayVibrationTriple"));
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "NullPointerException"));
    EXPECT_EQ(bridge.LiveHandles(), 0);

    // Without the player class nothing can be reached: the answers read 0.
    bridge.UnregisterClass(JavaBridge::kPlayerClass);
    // Drops the errors of the vibration above, so that the count of 3 below is one for each of the
    // three calls that follow.
    test.Logs().Clear();
    EXPECT_EQ(NativeUtils::getWidth(), 0);
    EXPECT_EQ(NativeUtils::systemClockTime(), 0);
    EXPECT_NO_THROW(NativeUtils::forceOrientationPortrait());
    EXPECT_EQ(test.Logs().Count(LogLevel::Error), 3);
    EXPECT_TRUE(test.Logs().Contains(LogLevel::Error, "ClassNotFoundException"));
    EXPECT_EQ(bridge.LiveHandles(), 0);
}

TEST_F(NativeUtilsTest, OperationsThisPlatformDoesNotOfferDoNothing) {
    EXPECT_FALSE(NativeUtils::enableReviewWindow());
    NativeUtils::reviewWindow("app");
    NativeUtils::InitNotification();
    NativeUtils::ScheduleNotification(10, "title", "message", 1);
    NativeUtils::ShowAlert("title", "message");
    NativeUtils::PlayVibrationShortStrongOne();
    NativeUtils::PlayVibrationShortWeakThree();
    NativeUtils::PlayHapticEngine(1.f, 1.f, 0.1f, 0.f, 3, 0.05f);
    // One check at the end covers all the calls above, because the bridge and the host keep what
    // they record until it is cleared.
    EXPECT_TRUE(bridge.Calls().empty());
    EXPECT_TRUE(host.Vibrations().empty());
}

}  // namespace
