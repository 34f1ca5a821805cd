#include "engine/platform/PublisherSdk.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/testing/TestEngine.h"

namespace {

using engine::PublisherSdk;
using Kind = PublisherSdk::CallKind;

TEST(PublisherSdkTest, TheDelayComesFromTheSettings) {
    engine::testing::TestEngine test;
    struct Case {
        const char* values;
        float delay;
        bool warns;
    };
    const Case cases[] = {
        {"{}", PublisherSdk::kDefaultReadyDelay, false},
        {R"({"publisherSdkReadyDelay": 2})", 2.0f, false},
        {R"({"publisherSdkReadyDelay": 0.25})", 0.25f, false},
        {R"({"publisherSdkReadyDelay": "soon"})", PublisherSdk::kDefaultReadyDelay, true},
        {R"({"publisherSdkReadyDelay": "1.5s"})", PublisherSdk::kDefaultReadyDelay, true},
        {R"({"publisherSdkReadyDelay": true})", PublisherSdk::kDefaultReadyDelay, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        engine::Settings settings;
        // Wraps the case's values in the other settings keys, so that loading succeeds and only
        // the delay can differ between cases.
        const std::string text = std::string(R"({"productName": "T", "version": "1", "firstScene": "Main",
            "physicsStep": 0.02, "layers": ["Default"], "ignoredLayerCollisions": [], "values": )") +
                                 c.values + "}";
        const auto errors = settings.LoadText(text, "settings.json");
        // The streamed front() is evaluated only when the check fails, which is when the list has
        // an element.
        ASSERT_TRUE(errors.empty()) << errors.front();
        // All cases share one engine and its log, so the warnings are counted as a difference from
        // before the call. Text such as "1.5s" is refused whole, not read as 1.5.
        const int before = test.Logs().Count(engine::LogLevel::Warning);
        EXPECT_FLOAT_EQ(PublisherSdk::ConfiguredReadyDelay(settings), c.delay);
        EXPECT_EQ(test.Logs().Count(engine::LogLevel::Warning) - before, c.warns ? 1 : 0);
    }
}

TEST(PublisherSdkTest, TurnsReadyAfterTheDelayOnTheUnscaledClockAndCallsListenersOnce) {
    engine::testing::TestEngine test{0.1f};
    engine::Time::TimeScale(0.0f);  // a paused game must not hold the SDK back
    PublisherSdk& sdk = PublisherSdk::Current();
    EXPECT_FLOAT_EQ(sdk.ReadyDelay(), 0.5f);
    int heard = 0;
    sdk.AddReadyListener([&] { ++heard; });
    test.RunFrames(10);
    EXPECT_FALSE(sdk.IsReady()) << "not ready before Initialize";
    sdk.Initialize();
    // The second call must neither restart the wait nor make the listener run twice.
    sdk.Initialize();
    // Three frames of 0.1 s make 0.3 s, short of the 0.5 s delay. The four that follow bring it to
    // 0.7 s, clear of the threshold, so rounding in the sum cannot change the result.
    test.RunFrames(3);
    EXPECT_FALSE(sdk.IsReady());
    EXPECT_EQ(heard, 0);
    test.RunFrames(4);
    EXPECT_TRUE(sdk.IsReady());
    EXPECT_EQ(heard, 1);
    test.RunFrames(5);
    EXPECT_EQ(heard, 1);

    sdk.AddReadyListener([&] { ++heard; });
    test.RunFrame();
    EXPECT_EQ(heard, 2) << "a listener added once ready still hears of it";
    engine::Time::TimeScale(1.0f);
}

TEST(PublisherSdkTest, RecordsAndLogsLevelCalls) {
    engine::testing::TestEngine test;
    PublisherSdk& sdk = PublisherSdk::Current();
    sdk.LevelStarted(12);
    sdk.LevelCompleted(12);
    ASSERT_EQ(sdk.Calls().size(), 2u);
    EXPECT_EQ(sdk.Calls()[0].kind, Kind::LevelStarted);
    EXPECT_EQ(sdk.Calls()[1].kind, Kind::LevelCompleted);
    EXPECT_EQ(sdk.Calls()[1].level, 12);
    EXPECT_TRUE(test.Logs().Contains(engine::LogLevel::Info, "LevelCompleted 12"));
}

TEST(PublisherSdkTest, NegativeDelayNeverTurnsReady) {
    engine::testing::TestEngine test;
    PublisherSdk& sdk = PublisherSdk::Current();
    sdk.ReadyDelay(-1.0f);
    sdk.Initialize();
    // A delay of zero or more would eventually pass. A negative one has to mean no readiness at
    // all, however many frames run.
    test.RunFrames(200);
    EXPECT_FALSE(sdk.IsReady());
}

}  // namespace
