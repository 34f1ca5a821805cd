/*
 * Checks the lifetime of engines and of the services they own. A service is created by the first
 * Service call on its engine and destroyed with that engine, while ServiceIfAny looks without
 * creating. Engines nest like a stack, with the newest one current, and the death tests cover
 * endings that break this order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Destructors report here because the services can no longer be asked once they are gone. The list
// is global, so a test has to clear it before use.
std::vector<std::string> g_gone;

struct First final : EngineService {
    ~First() override { g_gone.push_back("first"); }
};
struct Second final : EngineService {
    ~Second() override {
        // Later services may still reach earlier ones while they go.
        g_gone.push_back(Engine::Current().ServiceIfAny<First>() ? "second, first still there" : "second alone");
    }
};

TEST(EngineServiceTest, EachEngineMakesItsOwnOnFirstUseAndDropsThemInReverseOrder) {
    g_gone.clear();
    {
        Engine a;
        EXPECT_EQ(a.ServiceIfAny<First>(), nullptr);
        First& first = a.Service<First>();
        Second& second = a.Service<Second>();
        EXPECT_EQ(&a.Service<First>(), &first);
        EXPECT_EQ(a.ServiceIfAny<Second>(), &second);
        {
            Engine b;
            EXPECT_EQ(b.ServiceIfAny<First>(), nullptr);
            EXPECT_NE(&b.Service<First>(), &first);
        }
        // Only the inner engine's First has gone by now; the outer engine still holds its own.
        ASSERT_EQ(g_gone, std::vector<std::string>{"first"});
        EXPECT_EQ(&a.Service<First>(), &first);
        g_gone.clear();
    }
    // Second was created after First, so it is destroyed first and can still find it.
    EXPECT_EQ(g_gone, (std::vector<std::string>{"second, first still there", "first"}));
}

/// A service that hooks into its engine's frames, as the task scheduler or the physics world do.
struct FrameCounter final : EngineService {
    // Service passes the owning engine to a constructor that takes one. Which engine is current at
    // that moment is stored for the test to check.
    explicit FrameCounter(Engine& engine) : engine_(engine), madeWhileCurrent(Engine::CurrentIfAny()) {
        hook_ = engine_.AddHook(frame::kPublisherSdk, [this] { ++frames; });
    }
    // The hook captures this, so it must be removed before the counter is gone.
    ~FrameCounter() override { engine_.RemoveHook(hook_); }

    Engine& engine_;
    Engine* madeWhileCurrent;
    Engine::HookId hook_ = 0;
    int frames = 0;
};

TEST(EngineServiceTest, AServiceIsMadeWithItsEngineAndRunsInThatEnginesFramesOnly) {
    Engine a;
    Engine b;
    ASSERT_EQ(Engine::CurrentIfAny(), &b);
    // Asks a for the service while b is current, so the two engines cannot be confused unnoticed.
    FrameCounter& counter = a.Service<FrameCounter>();
    EXPECT_EQ(&counter.engine_, &a);
    EXPECT_EQ(counter.madeWhileCurrent, &a) << "made with its engine current";
    EXPECT_EQ(Engine::CurrentIfAny(), &b) << "and b current again afterwards";
    b.Frame(0.01f);
    EXPECT_EQ(counter.frames, 0);
    a.Frame(0.01f);
    a.Frame(0.01f);
    EXPECT_EQ(counter.frames, 2);
    EXPECT_EQ(Engine::CurrentIfAny(), &b);
    EXPECT_EQ(b.ServiceIfAny<FrameCounter>(), nullptr);
}

TEST(EngineServiceTest, EnginesEndLastInFirstOutAndNoneIsCurrentAfterTheLast) {
    EXPECT_EQ(Engine::CurrentIfAny(), nullptr);
    // Current throws when there is no engine, whereas CurrentIfAny returns null.
    EXPECT_THROW(Engine::Current(), std::logic_error);
    {
        Engine a;
        {
            Engine b;
            EXPECT_EQ(&Engine::Current(), &b);
        }
        EXPECT_EQ(&Engine::Current(), &a);
    }
    EXPECT_EQ(Engine::CurrentIfAny(), nullptr) << "no engine, and none left behind";
}

TEST(EngineServiceDeathTest, AnEngineEndingOutOfOrderStopsWithTheReason) {
    // In this style the death test runs in a freshly started copy of the test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* a = new Engine();
            auto* b = new Engine();
            (void)b;
            delete a;
        },
        "last in, first out");
    // The hook deletes the engine while that engine's Frame is still on the call stack.
    EXPECT_DEATH(
        {
            auto* a = new Engine();
            a->AddHook(frame::kRender, [a] { delete a; });
            a->Frame(0.01f);
        },
        "inside its own frame");
}

}  // namespace
