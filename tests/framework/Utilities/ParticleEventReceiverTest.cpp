#include "framework/Utilities/ParticleEventReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/TestEngine.h"
#include "framework/Utilities/AnimationEndReceiver.h"

using namespace engine;

namespace {

KeyframeCurve Keys(const std::vector<float>& values) {
    KeyframeCurve curve;
    for (size_t i = 0; i < values.size(); ++i) curve.keys.emplace_back(static_cast<float>(i), values[i]);
    return curve;
}

/// A root with one particle system per lifetime, each on its own child (the first on the root itself), and the
/// receiver added last so that it measures them all.
ParticleEventReceiver* MakeEffect(const std::vector<MinMaxCurve>& lifetimes) {
    SceneObject* root = SceneObject::Create("Effect");
    for (size_t i = 0; i < lifetimes.size(); ++i) {
        SceneObject* holder = root;
        if (i > 0) {
            holder = SceneObject::Create("Part" + std::to_string(i));
            holder->GetTransform().SetParent(&root->GetTransform(), false);
        }
        holder->AddComponent<ParticleSystem>()->Main().startLifetime = lifetimes[i];
    }
    return root->AddComponent<ParticleEventReceiver>();
}

TEST(ParticleEventReceiverTest, IntervalIsTheLongestStartLifetime_CurveMultipliersLeftOut) {
    struct Case {
        const char* what;
        std::vector<MinMaxCurve> lifetimes;
        float interval;
    };
    engine::testing::TestEngine test;
    const std::vector<Case> cases = {
        {"constants", {MinMaxCurve(0.5f), MinMaxCurve(2.0f)}, 2.0f},
        {"a curve counts its largest key", {MinMaxCurve(10.0f, Keys({0.2f, 1.5f, 0.8f}))}, 1.5f},
        {"two curves", {MinMaxCurve(3.0f, Keys({0.4f}), Keys({0.1f, 0.9f}))}, 0.9f},
        {"two constants", {MinMaxCurve(1.25f, 0.75f)}, 1.25f},
        {"mixed, deepest longest", {MinMaxCurve(0.5f), MinMaxCurve(0.3f, 0.6f), MinMaxCurve(3.0f)}, 3.0f},
        {"no particle system", {}, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MakeEffect(c.lifetimes)->Interval(), c.interval) << c.what;
}

TEST(ParticleEventReceiverTest, RaisesOnEndAfterTheIntervalOfEachEnabling_NotAfterADisable) {
    engine::testing::TestEngine test(0.1f);
    ParticleEventReceiver* receiver = MakeEffect({MinMaxCurve(0.5f), MinMaxCurve(2.0f)});
    int ends = 0;
    receiver->OnEnd().AddListener([&] { ++ends; });
    test.RunSeconds(1.9f);
    EXPECT_EQ(ends, 0);
    test.RunSeconds(0.2f);
    EXPECT_EQ(ends, 1);

    SceneObject* effect = receiver->GetSceneObject();
    effect->SetActive(false);
    effect->SetActive(true);
    test.RunSeconds(1.0f);
    effect->SetActive(false);
    test.RunSeconds(2.0f);
    EXPECT_EQ(ends, 1) << "disabled before its interval";
    effect->SetActive(true);
    test.RunSeconds(2.1f);
    EXPECT_EQ(ends, 2);
}

TEST(ParticleEventReceiverTest, WithoutParticlesItReportsAtTheNextFrame) {
    engine::testing::TestEngine test;
    ParticleEventReceiver* receiver = MakeEffect({});
    int ends = 0;
    receiver->OnEnd().AddListener([&] { ++ends; });
    EXPECT_EQ(ends, 0);
    test.RunFrame();
    EXPECT_EQ(ends, 1);
}

TEST(AnimationEndReceiverTest, DeactivatesItsObjectThenReportsOnceTheStateHasPlayedThrough) {
    engine::testing::TestEngine test(0.1f);
    auto clip = std::make_shared<AnimationClip>();
    clip->Length(0.5f);
    AnimatorController controller;
    controller.AddLayer("Base");
    controller.AddState(0, "Burst", clip);
    SceneObject* effect = SceneObject::Create("Puff");
    effect->AddComponent<Animator>()->Controller(&controller);
    auto* receiver = effect->AddComponent<MyLib::Utility::AnimationEndReceiver>();
    int ends = 0;
    bool activeAtEnd = true;
    receiver->OnEnd().AddListener([&] {
        ++ends;
        activeAtEnd = effect->ActiveSelf();
    });
    test.RunSeconds(0.3f);
    EXPECT_EQ(ends, 0);
    test.RunSeconds(0.4f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(activeAtEnd);
    test.RunSeconds(1.0f);
    EXPECT_EQ(ends, 1) << "inactive objects do not report";
}

TEST(AnimationEndReceiverTest, WithoutAnAnimatorNothingHappens) {
    engine::testing::TestEngine test;
    auto* receiver = SceneObject::Create("Plain")->AddComponent<MyLib::Utility::AnimationEndReceiver>();
    int ends = 0;
    receiver->OnEnd().AddListener([&] { ++ends; });
    test.RunFrames(10);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(receiver->GetSceneObject()->ActiveSelf());
}

}  // namespace
