/*
 * Checks how long particle effects are kept and how a sorting order reaches its renderer. The
 * expected times are built from a system's duration, its longest start lifetime and its trail
 * lifetime. ParticleDestroyer also counts sub-emitters and looks at the systems below its object,
 * then calls back and destroys that object. ParticleDisabler leaves sub-emitters out and
 * deactivates its object instead, so it can be enabled and timed again. The timed tests check just
 * before and just after the computed moment.
 */
#include "components/Utilities/ParticleDestroyer.h"
#include "components/Utilities/ParticleDisabler.h"
#include "components/Utilities/ParticleSystemSortingOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

// Builds a system that does not play on awake, on an object of its own, placed under the parent if
// one is given. Without trails and sub-emitters, its expected life is lifetime plus duration.
ParticleSystem* MakeSystem(const std::string& name, MinMaxCurve lifetime, float duration,
                           SceneObject* parent = nullptr) {
    SceneObject* object = SceneObject::Create(name);
    if (parent) object->GetTransform().SetParent(&parent->GetTransform(), false);
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->Main().startLifetime = lifetime;
    ps->Main().duration = duration;
    ps->Main().playOnAwake = false;
    return ps;
}

// Places the values at times 0, 1, 2 and so on, one key for each value.
KeyframeCurve Keys(const std::vector<float>& values) {
    KeyframeCurve curve;
    for (size_t i = 0; i < values.size(); ++i) curve.keys.emplace_back(static_cast<float>(i), values[i]);
    return curve;
}

TEST(ParticleDestroyerTest, LifeTimeAddsTrailsDurationAndDeathSubEmitters_BirthOnesOnlyRaiseIt) {
    engine::testing::TestEngine test;
    struct Case {
        const char* what;
        bool trails;
        bool subEmittersEnabled;
        ParticleSystemSubEmitterType kind;
        float expected;
    };
    // The main system gives 2 + 1 = 3, and trails add 0.5. The sub-emitter's own life is 1 + 1 =
    // 2: on death it is added, giving 5.5, while on birth it runs alongside, so the larger of 3.5
    // and 2 counts. With the module disabled, the kind has no effect.
    const std::vector<Case> cases = {
        {"plain", false, false, ParticleSystemSubEmitterType::Death, 3.0f},
        {"trails", true, false, ParticleSystemSubEmitterType::Death, 3.5f},
        {"death sub-emitter adds", true, true, ParticleSystemSubEmitterType::Death, 5.5f},
        {"birth sub-emitter shorter", true, true, ParticleSystemSubEmitterType::Birth, 3.5f},
        {"collision ignored", true, true, ParticleSystemSubEmitterType::Collision, 3.5f},
        {"module disabled", true, false, ParticleSystemSubEmitterType::Birth, 3.5f},
    };
    for (const auto& c : cases) {
        ParticleSystem* ps = MakeSystem("Main", 2.0f, 1.0f);
        ps->Trails().enabled = c.trails;
        ps->Trails().lifetime = 0.5f;
        ps->AddSubEmitter(MakeSystem("Sub", 1.0f, 1.0f), c.kind);
        ps->SubEmitters().enabled = c.subEmittersEnabled;
        EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), c.expected) << c.what;
    }

    // The birth sub-emitter lives 4 + 1 = 5, longer than the main system's 3, so it replaces that
    // time and is not added to it.
    ParticleSystem* ps = MakeSystem("Main", 2.0f, 1.0f);
    ps->AddSubEmitter(MakeSystem("Long", 4.0f, 1.0f), ParticleSystemSubEmitterType::Birth);
    ps->SubEmitters().enabled = true;
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*ps), 5.0f) << "a longer birth sub-emitter sets the time";
}

TEST(ParticleDestroyerTest, LargestValueByCurveMode) {
    // Two constants give the larger one. Curves give the highest key value of either curve,
    // without the multiplier in front: 1.5 for the curve with 10, not 15. The result does not go
    // below 0, even when all the keys are negative.
    const std::vector<std::pair<MinMaxCurve, float>> cases = {
        {MinMaxCurve(2.0f), 2.0f},
        {MinMaxCurve(0.5f, 1.5f), 1.5f},
        {MinMaxCurve(10.0f, Keys({0.2f, 1.5f, 0.8f})), 1.5f},
        {MinMaxCurve(3.0f, Keys({0.4f, 2.5f}), Keys({0.1f, 0.9f})), 2.5f},
        {MinMaxCurve(1.0f, Keys({-1.0f, -2.0f})), 0.0f},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_FLOAT_EQ(ParticleDestroyer::GetMaxValue(cases[i].first), cases[i].second) << "case " << i;
}

// A and B name each other as sub-emitters, so following the links without a stop would never
// return. Each system counts once with 1 + 1 = 2, which makes 4.
TEST(ParticleDestroyerTest, ASubEmitterLoopEndsTheCount) {
    engine::testing::TestEngine test;
    ParticleSystem* a = MakeSystem("A", 1.0f, 1.0f);
    ParticleSystem* b = MakeSystem("B", 1.0f, 1.0f);
    a->AddSubEmitter(b, ParticleSystemSubEmitterType::Death);
    b->AddSubEmitter(a, ParticleSystemSubEmitterType::Death);
    a->SubEmitters().enabled = true;
    b->SubEmitters().enabled = true;
    EXPECT_FLOAT_EQ(ParticleDestroyer::GetLifeTime(*a), 4.0f);
}

TEST(ParticleDestroyerTest, CallsBackThenDestroysAfterTheLongestSystemBelowIt) {
    engine::testing::TestEngine test(0.1f);
    SceneObject* root = SceneObject::Create("Effect");
    MakeSystem("Short", 0.5f, 0.5f, root);
    SceneObject* middle = SceneObject::Create("Middle");
    middle->GetTransform().SetParent(&root->GetTransform(), false);
    // This system sits two levels below the root and lives 2 + 1 = 3 s, so it sets the time and
    // not the 1 s of its shorter neighbour. The checks at 2.9 s and 3.1 s enclose that moment.
    MakeSystem("Deep", 2.0f, 1.0f, middle);
    auto* destroyer = root->AddComponent<ParticleDestroyer>();
    // The raw root pointer must not be used once the object is destroyed. The handle turns false
    // then, so it can be tested both inside the callback and afterwards.
    Ptr<SceneObject> handle(root);
    int calls = 0;
    bool aliveAtCall = false;
    destroyer->SetCallback([&] {
        ++calls;
        aliveAtCall = static_cast<bool>(handle);
    });
    test.RunSeconds(2.9f);
    EXPECT_TRUE(handle);
    EXPECT_EQ(calls, 0);
    test.RunSeconds(0.2f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(aliveAtCall);
}

TEST(ParticleDestroyerTest, WithoutSystemsGoesTheFrameAfterItsStart_AnEmptyCallbackIsSafe) {
    engine::testing::TestEngine test;
    SceneObject* object = SceneObject::Create("Empty");
    object->AddComponent<ParticleDestroyer>()->SetCallback(nullptr);
    Ptr<SceneObject> handle(object);
    // The first frame starts the component, and the second removes the object, since there is no
    // system to wait for. The null callback must be skipped on the way.
    test.RunFrame();
    test.RunFrame();
    EXPECT_FALSE(handle);
}

TEST(ParticleDisablerTest, HidesAfterItsIntervalOnEveryEnabling_SubEmittersNotCounted) {
    engine::testing::TestEngine test(0.1f);
    SceneObject* root = SceneObject::Create("Pooled");
    ParticleSystem* ps = MakeSystem("Own", 1.0f, 0.5f);
    ps->GetSceneObject()->GetTransform().SetParent(&root->GetTransform(), false);
    ps->Trails().enabled = true;
    ps->Trails().lifetime = 0.5f;
    ps->AddSubEmitter(MakeSystem("Sub", 5.0f, 5.0f), ParticleSystemSubEmitterType::Death);
    ps->SubEmitters().enabled = true;
    auto* disabler = root->AddComponent<ParticleDisabler>();
    // 1 s lifetime, 0.5 s duration and 0.5 s trails make 2 s. The sub-emitter's 10 s would
    // dominate if they were counted.
    EXPECT_FLOAT_EQ(disabler->Interval(), 2.0f);

    for (int use = 0; use < 2; ++use) {
        test.RunSeconds(1.9f);
        EXPECT_TRUE(root->ActiveSelf()) << "use " << use;
        test.RunSeconds(0.2f);
        EXPECT_FALSE(root->ActiveSelf()) << "use " << use;
        // Reactivating starts the next wait, and it also leaves the object active for the steps
        // after the loop.
        root->SetActive(true);
    }

    test.RunSeconds(1.0f);
    root->SetActive(false);
    root->SetActive(true);
    // 2.5 s have now passed since the earlier activation but only 1.5 s since the latest, so a
    // wait left over from before would already have hidden the object.
    test.RunSeconds(1.5f);
    EXPECT_TRUE(root->ActiveSelf()) << "a re-enable starts a fresh wait";
    test.RunSeconds(0.6f);
    EXPECT_FALSE(root->ActiveSelf());
}

// The disabler's own system gives 2 + 1 = 3. One of 1 s changes nothing, and one of 4 + 1 = 5
// raises the interval.
TEST(ParticleDisablerTest, UpdateIntervalOnlyRaises) {
    engine::testing::TestEngine test;
    auto* disabler = MakeSystem("Own", 2.0f, 1.0f)->GetSceneObject()->AddComponent<ParticleDisabler>();
    disabler->UpdateInterval(*MakeSystem("Shorter", 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(disabler->Interval(), 3.0f);
    disabler->UpdateInterval(*MakeSystem("Longer", 4.0f, 1.0f));
    EXPECT_FLOAT_EQ(disabler->Interval(), 5.0f);
}

// The value written while the object is inactive reaches the renderer on activation, and the
// setter passes a new value on at once. No frame is run for either.
TEST(ParticleSystemSortingOrderTest, AppliesOnCreationAndOnChange) {
    engine::testing::TestEngine test;
    SceneObject* object = SceneObject::Create("Sparks");
    auto* renderer = object->AddComponent<ParticleSystemRenderer>();
    object->SetActive(false);
    auto* order = object->AddComponent<ParticleSystemSortingOrder>();
    order->sortingOrder = 7;
    object->SetActive(true);
    EXPECT_EQ(renderer->SortingOrder(), 7);
    order->SortingOrder(-3);
    EXPECT_EQ(renderer->SortingOrder(), -3);
}

}  // namespace
