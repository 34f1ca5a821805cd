/*
 * Checks the desktop host that answers the Java calls a game makes on Android: display size,
 * clock, orientation and vibration. A test sets state on DesktopHost, then asks through JavaClass
 * and JavaObject, whose calls pass through the JavaBridge to the host. The host records vibrations
 * and the bridge counts calls and open handles, so tests can compare what arrived and check that
 * no handle is left open.
 */
#include "engine/platform/DesktopHost.h"

#include "engine/platform/JavaBridge.h"
#include "engine/platform/Screen.h"
#include "engine/testing/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Vibration = DesktopHost::Vibration;

class DesktopHostTest : public ::testing::Test {
protected:
    // Most callers use the result as a temporary, so its handle is released at the end of the
    // statement. That is what lets the tests expect zero live handles.
    JavaObject Activity() {
        JavaClass player(JavaBridge::kPlayerClass);
        return player.GetStatic<JavaObject>("currentActivity");
    }
    JavaObject Vibrator() { return Activity().Call<JavaObject>("getSystemService", "vibrator"); }

    // Must stay the first member. Members are initialised in order of declaration, and the two
    // references below bind to objects of the engine created here.
    testing::TestEngine test;
    DesktopHost& host = DesktopHost::Current();
    JavaBridge& bridge = JavaBridge::Current();
};

TEST_F(DesktopHostTest, TheActivityReportsTheWindowOrAnOverriddenDisplayInPixelsAndPoints) {
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Activity().Call<float>("getWidthPixels"), 720.f);
    EXPECT_EQ(Activity().Call<float>("getHeightPixels"), 1280.f);

    host.DisplaySize(1125, 2436);
    host.Density(3.f);
    EXPECT_EQ(Activity().Call<float>("getHeightPixels"), 2436.f);
    // Points are pixels divided by density: 1125 / 3 = 375 and 2436 / 3 = 812.
    EXPECT_EQ(Activity().Call<float>("getPointWidth"), 375.f);
    EXPECT_EQ(Activity().Call<float>("getPointHeight"), 812.f);
    host.Density(0.f);  // refused: points would divide by zero
    EXPECT_EQ(host.Density(), 3.f);

    // Drops the overridden size, so the activity reports the window's 720 pixels again.
    host.FollowScreenSize();
    EXPECT_EQ(Activity().Call<float>("getWidthPixels"), 720.f);
    EXPECT_EQ(bridge.LiveHandles(), 0);
}

TEST_F(DesktopHostTest, ElapsedRealtimeRunsOnTheWallClockUnlessPinned) {
    int64_t first = Activity().Call<int64_t>("elapsedRealtime");
    EXPECT_GE(first, 0);
    host.PinElapsedRealtime(1999);
    EXPECT_EQ(Activity().Call<int64_t>("elapsedRealtime"), 1999);
    // An empty optional removes the pin. The clock must then be no earlier than the first reading.
    host.PinElapsedRealtime(std::nullopt);
    EXPECT_GE(Activity().Call<int64_t>("elapsedRealtime"), first);
}

TEST_F(DesktopHostTest, ForcingAnOrientationTurnsTheScreen) {
    Screen::SetSize(540, 960);
    Activity().Call("forceOrientationLandscape");
    EXPECT_EQ(host.ForcedOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::LandscapeLeft);
    Activity().Call("forceOrientationPortrait");
    EXPECT_EQ(host.ForcedOrientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::RequestedOrientation(), ScreenOrientation::Portrait);
}

TEST_F(DesktopHostTest, ClassesAndMethodsExistFromTheApiLevelThatAddedThem) {
    struct Case {
        int level;
        bool effects;     // VibrationEffect with createOneShot and vibrate(VibrationEffect)
        bool predefined;  // createPredefined and the EFFECT_ constants
    };
    // The levels lie on both sides of each step: 25 and 26 for the effect class, 28 and 29 for the
    // predefined effects.
    for (Case c : {Case{25, false, false}, Case{26, true, false}, Case{28, true, false}, Case{29, true, true},
                   Case{30, true, true}}) {
        SCOPED_TRACE(c.level);
        host.ApiLevel(c.level);
        // A class object made after the change of level must see the new value.
        EXPECT_EQ(JavaClass(DesktopHost::kVersionClass).GetStatic<int32_t>("SDK_INT"), c.level);
        EXPECT_EQ(bridge.HasClass(DesktopHost::kVibrationEffectClass), c.effects);
        if (!c.effects) continue;
        JavaClass effect(DesktopHost::kVibrationEffectClass);
        // The duration is an explicit int64_t because the argument types choose the Java
        // signature, and a Java long is 64 bits wide.
        JavaObject oneShot =
            effect.CallStatic<JavaObject>("createOneShot", int64_t{20}, DesktopHost::kDefaultAmplitude);
        Vibrator().Call("vibrate", oneShot);
        if (c.predefined) {
            JavaObject click = effect.CallStatic<JavaObject>("createPredefined", DesktopHost::kEffectClick);
            Vibrator().Call("vibrate", click);
        } else {
            // A method or constant that the level lacks shows up as a Java exception, not as a
            // null result.
            EXPECT_THROW(effect.CallStatic<JavaObject>("createPredefined", 0), JavaException);
            EXPECT_THROW(effect.GetStatic<int32_t>("EFFECT_CLICK"), JavaException);
        }
    }
    // The plain vibrate(long) stays on every level.
    Vibrator().Call("vibrate", int64_t{15});
    // The loop sent a one-shot on levels 26, 28, 29 and 30, and a click after it on the last two,
    // which are i = 2 and 3. Level 25 sent nothing. The -1 is the default amplitude.
    std::vector<Vibration> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back({Vibration::Kind::OneShot, 20, -1, 0});
        if (i >= 2) expected.push_back({Vibration::Kind::Predefined, 0, 0, DesktopHost::kEffectClick});
    }
    expected.push_back({Vibration::Kind::Plain, 15, 0, 0});
    EXPECT_EQ(host.Vibrations(), expected);
    // The effect, one-shot and click objects live inside the loop body, so their handles must all
    // be closed by now.
    EXPECT_EQ(bridge.LiveHandles(), 0);
}

TEST_F(DesktopHostTest, EffectsRefuseWhatAndroidRefuses) {
    host.ApiLevel(30);
    JavaClass effect(DesktopHost::kVibrationEffectClass);
    // A duration of 0 is refused even with the default amplitude of -1. The next lines take the
    // amplitude just outside its range, at 0 and 256, and then at its upper end, 255.
    EXPECT_THROW(effect.CallStatic<JavaObject>("createOneShot", int64_t{0}, -1), JavaException);
    EXPECT_THROW(effect.CallStatic<JavaObject>("createOneShot", int64_t{20}, 0), JavaException);
    EXPECT_THROW(effect.CallStatic<JavaObject>("createOneShot", int64_t{20}, 256), JavaException);
    EXPECT_NO_THROW(effect.CallStatic<JavaObject>("createOneShot", int64_t{20}, 255));
    EXPECT_THROW(effect.CallStatic<JavaObject>("createPredefined", 3), JavaException);
    // vibrate(int) is not vibrate(long).
    EXPECT_THROW(Vibrator().Call("vibrate", 20), JavaException);
    EXPECT_THROW(Vibrator().Call("vibrate", JavaObject()), JavaException);
    // Refused calls leave no record, and neither does the accepted createOneShot, which only
    // builds an effect without playing it.
    EXPECT_TRUE(host.Vibrations().empty());
}

TEST_F(DesktopHostTest, WithoutAVibratorTheServiceIsNull) {
    host.HasVibrator(false);
    EXPECT_TRUE(Vibrator().IsNull());
    // A service name the host does not know gives a null object as well, not an exception.
    EXPECT_TRUE(Activity().Call<JavaObject>("getSystemService", "alarm").IsNull());
    host.HasVibrator(true);
    EXPECT_FALSE(Vibrator().IsNull());
}

TEST(DesktopHostEngineTest, EachEngineHasAHostOfItsOwn) {
    {
        // The inner scope ends the first engine before the second one starts, so that anything
        // left over would show up in the second.
        testing::TestEngine first;
        DesktopHost::Current().ApiLevel(25);
        JavaClass(DesktopHost::kVersionClass).GetStatic<int32_t>("SDK_INT");
        // Makes sure the first bridge has a recorded call; without one, the empty list at the end
        // would prove nothing.
        EXPECT_EQ(JavaBridge::Current().Calls().size(), 1u);
    }
    testing::TestEngine second;
    EXPECT_EQ(DesktopHost::Current().ApiLevel(), DesktopHost::kDefaultApiLevel);
    EXPECT_TRUE(JavaBridge::Current().Calls().empty());
}

}  // namespace
}  // namespace engine
