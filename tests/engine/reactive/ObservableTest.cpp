/*
 * Runs observable streams on the frames of a test engine and records what their handlers receive.
 * Sources tick after the updates or at the end of a frame, operators transform the ticks, and a
 * subscription ends by Dispose or with the object or component it is tied to. A small behaviour
 * supplies a value that changes inside Update, so the order within a frame can be seen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Observable.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

class Flag : public Behaviour {
public:
    bool value = false;
    // Lets a test swap in its own per-frame action; an empty function means that Update does
    // nothing.
    std::function<void(Flag&)> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

class ObservableTest : public ::testing::Test {
protected:
    // Members are built in this order, and the engine has to exist before the object and its
    // component are created in it.
    engine::testing::TestEngine test;
    SceneObject* object = SceneObject::Create("Button");
    Flag* flag = object->AddComponent<Flag>();
};

TEST_F(ObservableTest, EveryUpdateTicksAfterUpdateWithACount) {
    std::vector<int64_t> ticks;
    std::vector<bool> seen;
    flag->onUpdate = [](Flag& f) { f.value = !f.value; };
    Observable::EveryUpdate().Subscribe([&](int64_t n) {
        ticks.push_back(n);
        seen.push_back(flag->value);
    });
    test.RunFrames(3);
    EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));  // this frame's Update has run
}

TEST_F(ObservableTest, ObjectBoundSourceTicksWhileActiveAndEndsWithTheObject) {
    int ticks = 0;
    auto sub = Observable::EveryEndOfFrame(*object).Subscribe([&](int64_t) { ++ticks; });
    test.RunFrames(2);
    object->SetActive(false);
    test.RunFrames(3);
    // The three inactive frames add nothing, but the subscription is only paused: it ticks again
    // once the object is active.
    EXPECT_EQ(ticks, 2);
    object->SetActive(true);
    test.RunFrame();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(sub.IsDisposed());
    Destroy(object);
    test.RunFrames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(sub.IsDisposed());
}

TEST_F(ObservableTest, MappedDistinctSkippedStreamReportsOnlyRealChanges) {
    std::vector<bool> changes;
    Observable::EveryEndOfFrame(*object)
        .Select([this](int64_t) { return flag->value; })
        .DistinctUntilChanged()
        .Skip(1)
        .Subscribe([&](bool v) { changes.push_back(v); })
        .AddTo(*flag);
    test.RunFrames(2);  // the start value is dropped
    flag->value = true;
    test.RunFrames(2);
    flag->onUpdate = [](Flag& f) { f.value = false; };
    test.RunFrame();
    flag->onUpdate = [](Flag& f) {
        f.value = true;  // off and on again inside one frame
        f.value = false;
    };
    // The handler sees the value only at the end of the frame. True and then false inside one
    // Update reads as false, the same as before, so nothing is reported.
    test.RunFrames(2);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ObservableTest, EachSubscriptionKeepsItsOwnOperatorState) {
    auto stream = Observable::EveryUpdate().Select([](int64_t n) { return n / 2; }).DistinctUntilChanged().Skip(1);
    std::vector<int64_t> first;
    std::vector<int64_t> second;
    stream.Subscribe([&](int64_t v) { first.push_back(v); });
    test.RunFrames(2);
    stream.Where([](const int64_t& v) { return v % 2 == 0; }).Subscribe([&](int64_t v) { second.push_back(v); });
    test.RunFrames(6);
    // The eight ticks 0 to 7 halve to 0 0 1 1 2 2 3 3, become 0 1 2 3 without repeats, and lose
    // the first.
    EXPECT_EQ(first, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(second, (std::vector<int64_t>{2}));  // its own count: 0 0 1 1 2 2 -> skip 0 -> 1, 2 -> even: 2
}

TEST_F(ObservableTest, DisposeStopsAtOnceAlsoFromInsideTheHandler) {
    int a = 0;
    int b = 0;
    Subscription subA = Observable::EveryUpdate().Subscribe([&](int64_t) { ++a; });
    // Declared before it is assigned, so that the handler can capture it by reference and end its
    // own subscription during the first tick.
    Subscription subB;
    subB = Observable::EveryUpdate().Subscribe([&](int64_t) {
        ++b;
        subB.Dispose();
    });
    test.RunFrame();
    subA.Dispose();
    test.RunFrames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(subA.IsDisposed());
}

TEST_F(ObservableTest, SubscriptionAddedToAComponentEndsWhenTheComponentIsDestroyed) {
    int ticks = 0;
    auto sub = Observable::EveryUpdate().Subscribe([&](int64_t) { ++ticks; }).AddTo(*flag);
    test.RunFrame();
    DestroyImmediate(flag);
    test.RunFrames(2);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(sub.IsDisposed());
    // A default subscription is tied to no stream and counts as disposed from the start.
    EXPECT_TRUE(Subscription().IsDisposed());
}

}  // namespace
