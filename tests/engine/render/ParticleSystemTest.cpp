/*
 * Runs particle systems frame by frame on the null graphics backend and compares particle counts
 * with figures worked out by hand. The fixture's engine advances 0.05 s per frame, so frame counts
 * in the tests stand for exact times. Each system is configured before the first frame runs, and
 * its counts and particles are read between runs.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Graphics.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

// A constant ignores both inputs; two constants blend by lerp, 0.5 + 0.25 * (1.5 - 0.5) = 0.75. A
// curve is scaled by its multiplier, 2 * rising(0.5) = 2 * 1 = 2. In the last row both curves are
// 1 at t = 0.5, so the blend is 1.
TEST(MinMaxCurveTest, Evaluate_ByMode) {
    KeyframeCurve rising = KeyframeCurve::Linear(0, 0, 1, 2);
    KeyframeCurve flat = KeyframeCurve::Constant(0, 1, 1);
    struct Case {
        MinMaxCurve curve;
        float t, lerp, expected;
    };
    const Case cases[] = {
        {MinMaxCurve(3.0f), 0.7f, 0.2f, 3.0f},
        {MinMaxCurve(0.5f, 1.5f), 0.0f, 0.25f, 0.75f},
        {MinMaxCurve(2.0f, rising), 0.5f, 0.0f, 2.0f},
        {MinMaxCurve(1.0f, flat, rising), 0.5f, 0.5f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.curve.Evaluate(c.t, c.lerp), c.expected);
}

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Graphics::UseNull(); }
    ParticleSystem* Make(const char* name) {
        auto* o = SceneObject::Create(name);
        o->AddComponent<ParticleSystemRenderer>();
        return o->AddComponent<ParticleSystem>();
    }
    testing::TestEngine engine_{0.05f};
};

TEST_F(ParticleSystemTest, Emission_RateAndBursts_OverOneCycle) {
    auto* ps = Make("Sparks");
    ps->Main().duration = 1.0f;
    ps->Main().loop = false;
    ps->Main().startLifetime = MinMaxCurve(10.0f);
    ps->Emission().rateOverTime = MinMaxCurve(20.0f);
    ps->Emission().bursts = {{0.5f, 7}};
    engine_.RunFrames(30);  // 1.5 s: the cycle ends at 1 s
    EXPECT_EQ(ps->ParticleCount(), 27);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, Lifetime_TwoConstants_StaysInRange_AndTheSystemDiesOut) {
    auto* ps = Make("Puff");
    ps->Main().duration = 0.2f;
    ps->Main().loop = false;
    ps->Main().startLifetime = MinMaxCurve(0.5f, 1.5f);
    ps->Emission().rateOverTime = MinMaxCurve(100.0f);
    engine_.RunFrames(4);
    // About 0.2 s * 100/s = 20 particles exist here; the assertion keeps the range loop below from
    // passing on an empty list.
    ASSERT_GT(ps->ParticleCount(), 10);
    for (auto& p : ps->Particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.5f);
    }
    // 40 frames are 2 s, longer than the longest possible lifetime of 1.5 s.
    engine_.RunFrames(40);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SubEmitters_FireOnBirthAndDeath_OfTheirKindOnly) {
    auto* parent = Make("Rocket");
    auto* onBirth = Make("Smoke");
    auto* onDeath = Make("Bang");
    auto* manual = Make("Manual");
    for (auto* sub : {onBirth, onDeath, manual}) {
        // Without this the sub-systems would play by themselves and spoil the counts.
        sub->Main().playOnAwake = false;
        sub->Main().startLifetime = MinMaxCurve(100.0f);
        sub->Emission().bursts = {{0, 3}};
    }
    parent->Main().duration = 1.0f;
    parent->Main().loop = false;
    parent->Main().startLifetime = MinMaxCurve(0.2f);
    parent->Emission().rateOverTime = MinMaxCurve(0.0f);
    parent->Emission().bursts = {{0, 2}};
    parent->SubEmitters().enabled = true;
    parent->AddSubEmitter(onBirth, ParticleSystemSubEmitterType::Birth);
    parent->AddSubEmitter(onDeath, ParticleSystemSubEmitterType::Death);
    parent->AddSubEmitter(manual, ParticleSystemSubEmitterType::Manual);
    EXPECT_EQ(parent->SubEmittersCount(), 3);
    EXPECT_EQ(parent->GetSubEmitterSystem(1), onDeath);
    EXPECT_EQ(parent->GetSubEmitterType(2), ParticleSystemSubEmitterType::Manual);
    EXPECT_EQ(parent->GetSubEmitterSystem(3), nullptr);
    // At 0.1 s both parent particles live, since they last 0.2 s: two births * 3 = 6 particles, no
    // deaths. Six frames later, at 0.4 s, both have died and the death emitter has its 6.
    engine_.RunFrames(2);
    EXPECT_EQ(onBirth->ParticleCount(), 6);
    EXPECT_EQ(onDeath->ParticleCount(), 0);
    engine_.RunFrames(6);
    EXPECT_EQ(onDeath->ParticleCount(), 6);
    EXPECT_EQ(manual->ParticleCount(), 0);
    // The manual emitter answers at once, with no frame run in between.
    parent->TriggerSubEmitter(2);
    EXPECT_EQ(manual->ParticleCount(), 3);
}

// Neither system is given a seed, so this holds for the default settings.
TEST_F(ParticleSystemTest, SameSeed_SameParticles) {
    auto* a = Make("A");
    auto* b = Make("B");
    engine_.RunFrames(10);
    ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
    ASSERT_GT(a->ParticleCount(), 0);
    for (int i = 0; i < a->ParticleCount(); ++i) {
        EXPECT_TRUE(Vector3::Equals(a->Particles()[i].position, b->Particles()[i].position));
    }
}

}  // namespace
}  // namespace engine
