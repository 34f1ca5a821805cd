/*
 * Computes the easing curves from closed formulas and registers their names with the type
 * registry. Tween::Evaluate settles the two ends first and then picks a formula by curve. The
 * power and bounce families share helpers, and the In and InOut bounces are mirrored or half-sized
 * copies of OutBounce.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot: with this value InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// The in-out curve halves its output, which would halve the overshoot too; the larger factor
// brings the dip back to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;
// Angular factor of the elastic sines. Multiplied by 10t it gives one swing per 0.3 of progress;
// the in-out factor below, with 20t, gives one per 0.225.
constexpr float kElastic = 2.f * kPi / 3.f;
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

// Four parabolas that meet at height 1. Since n equals d squared, the first reaches 1 at t = 1/d.
// Each later arc is shifted to its own lowest point: the second is centred on 1.5/d with
// half-width 0.5/d, so it rises by 0.25 from 0.75 back to 1. Changing one constant alone opens a
// jump between arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The factor 2^(p-1) makes both halves equal 0.5 at the middle, whatever p is. With p = 2, t =
// 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPower(float t, float p) {
    return t < 0.5f ? std::pow(2.f, p - 1.f) * std::pow(t, p) : 1.f - std::pow(-2.f * t + 2.f, p) / 2.f;
}

// The constant exists for its initializer, which does the registration during static
// initialization. A curve missing from this list has no registered name.
const bool kEaseRegistered =
    RegisterEnum<Ease>("Engine.Ease", {{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                                       {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                                       {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                                       {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                                       {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                                       {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                                       {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
                                       {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
                                       {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
                                       {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
                                       {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
                                       {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                                       {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                                       {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                                       {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                                       {"InOutBounce", Ease::InOutBounce}});

}  // namespace

// Negative and NaN progress both give 0, because the first test is written as a negation. The
// formulas therefore see 0 < t < 1, which keeps the square roots and powers within their domain.
float Tween::Evaluate(Ease ease, float t) {
    // Pinned ends: a finished tween lands exactly on its end value whatever the curve's rounding.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2.f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return InOutPower(t, 3.f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart:
            return InOutPower(t, 4.f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutQuint:
            return InOutPower(t, 5.f);
        case Ease::InExpo:
            // Near 0 this tends to 2^-10, about 0.001, so the exact 0 comes from the pinned start;
            // OutExpo likewise needs the pinned end.
            return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
        case Ease::InBack:
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, making this 1 - InBack(1 - t).
            float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (4.f * t * t * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                       : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) /
                             2.f;
        case Ease::InElastic:
            // The offset 10.75 puts the sine at -1 when t = 1, so the growing swing ends on 1.
            // OutElastic's 0.75 does the same at t = 0, where -1 + 1 gives 0.
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * kElastic) + 1.f;
        case Ease::InOutElastic:
            // At t = 0.5 the sine is -1 and the power is 1, so both halves give 0.5.
            return t < 0.5f
                       ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) / 2.f
                       : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) / 2.f + 1.f;
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // The first half plays the bounce backwards and the second forwards, each at half
            // height, joining at 0.5.
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached for a value outside the enum, which then behaves as linear.
    return t;
}

}  // namespace engine
