/*
 * Checks the ease curves through Tween::Evaluate, a plain call from an ease and a time to a
 * progress value, so no engine or frame loop is needed. The curves are held to exact end values,
 * to points worked out from their formulas and to the symmetry between In and Out forms. The list
 * of eases drives the end checks and is also compared with the members registered for content,
 * which ties the two together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// An ease added to the enum has to be added here too: the last test compares this array's length
// with the registered member count, and the end checks cover just what is listed.
constexpr Ease kAll[] = {Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,
                         Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,  Ease::InOutCubic,
                         Ease::InQuart,    Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,   Ease::OutQuint,
                         Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,      Ease::InOutExpo, Ease::InCirc,
                         Ease::OutCirc,    Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,   Ease::InOutBack,
                         Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,  Ease::OutBounce,
                         Ease::InOutBounce};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    for (Ease e : kAll) {
        EXPECT_EQ(Tween::Evaluate(e, 0.f), 0.f) << static_cast<int>(e);
        EXPECT_EQ(Tween::Evaluate(e, 1.f), 1.f) << static_cast<int>(e);
        EXPECT_EQ(Tween::Evaluate(e, -3.f), 0.f) << static_cast<int>(e);
        EXPECT_EQ(Tween::Evaluate(e, 7.f), 1.f) << static_cast<int>(e);
        // NaN fails ordinary comparisons, so a clamp built from < and > alone would let it
        // through; it has to land on the start value.
        EXPECT_EQ(Tween::Evaluate(e, NAN), 0.f) << static_cast<int>(e);
        // Continuous near the ends: the pinned end values do not jump.
        EXPECT_NEAR(Tween::Evaluate(e, 1e-4f), 0.f, 2e-2f) << static_cast<int>(e);
        // The tolerance leaves room for the steep end of the circular curve: 1 - sqrt(1 - t*t) at
        // t = 0.9999 is about 0.986, already 0.014 short of 1.
        EXPECT_NEAR(Tween::Evaluate(e, 1.f - 1e-4f), 1.f, 2e-2f) << static_cast<int>(e);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975, so it dips below zero.
    // OutElastic at 0.1 is 1 + 0.5 * sin(30 degrees) = 1.25, so it overshoots one. OutBounce first
    // touches 1 at t = 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.f - std::cos(3.14159265f / 4.f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutBounce, 1.f / 2.75f, 1.f},
        {Ease::InBounce, 1.f - 1.f / 2.75f, 0.f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Tween::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, InAndOutMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic},     {Ease::InExpo, Ease::OutExpo},
                                           {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
                                           {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    for (auto [in, out] : pairs) {
        for (float t : {0.1f, 0.35f, 0.5f, 0.8f}) {
            // An In curve is its Out curve rotated by half a turn: InQuad at 0.1 is 0.01 and
            // OutQuad at 0.9 is 0.99.
            EXPECT_NEAR(Tween::Evaluate(in, t), 1.f - Tween::Evaluate(out, 1.f - t), 1e-5f) << static_cast<int>(in);
        }
    }
}

TEST(EaseTest, ContentNamesEasesByMember) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(typeid(Ease));
    // Stops here if the enum is not registered, since the next lines dereference the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ValueOf("OutSine"), static_cast<int64_t>(Ease::OutSine));
    EXPECT_EQ(info->members.size(), std::size(kAll));
}

}  // namespace
