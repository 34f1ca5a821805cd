/*
 * Registers two hooks before main and checks that RunOnce calls them by name order, once per
 * engine, even when one throws.
 */
#include "engine/platform/StartupHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

std::vector<std::string>& Calls() {
    // A local static is built on first use, so the list is ready whenever a hook runs.
    static std::vector<std::string> calls;
    return calls;
}

// B is registered before A, so the order A, B can only come from sorting by name.
const bool registeredB = StartupHooks::Register("Tests.B", [] { Calls().push_back("B"); });
const bool registeredA = StartupHooks::Register("Tests.A", [] {
    Calls().push_back("A");
    // Thrown after the call is recorded: B must still run.
    throw std::runtime_error("boom");
});

TEST(StartupHooksTest, EachHookRunsOnceInEachEngineInNameOrderAndAFailureIsLogged) {
    Calls().clear();
    {
        engine::testing::TestEngine first;
        EXPECT_FALSE(StartupHooks::HasRun());
        StartupHooks::RunOnce();
        EXPECT_TRUE(StartupHooks::HasRun());
        EXPECT_EQ(Calls(), (std::vector<std::string>{"A", "B"}));
        EXPECT_TRUE(first.Logs().Contains(LogLevel::Error, "Start-up hook Tests.A failed: boom"));
        StartupHooks::RunOnce();
        EXPECT_EQ(Calls().size(), 2u);
    }
    engine::testing::TestEngine second;
    EXPECT_FALSE(StartupHooks::HasRun()) << "a new engine starts afresh";
    StartupHooks::RunOnce();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A", "B", "A", "B"}));
}

}  // namespace
