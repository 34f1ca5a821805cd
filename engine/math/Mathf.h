#pragma once

#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace engine {

/// Scalar helpers with the managed runtime's float semantics: transcendental functions are evaluated in
/// double and rounded to float, Round is half to even, and the *ToInt conversions never invoke undefined
/// behaviour (NaN and out-of-range values give INT_MIN, as the runtime does on x86).
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;
    /// The smallest positive float (a denormal), like the runtime's float.Epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    /// INT_MIN has no positive counterpart and throws std::overflow_error.
    static constexpr int Abs(int v) {
        if (v == std::numeric_limits<int>::min()) throw std::overflow_error("Mathf::Abs of the smallest int");
        return v < 0 ? -v : v;
    }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    /// 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);

    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta);
    /// Wraps t into [0, length].
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    /// Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    /// Critically damped spring towards target. The frame time is explicit since math sits below the clock;
    /// pass Mathf::Infinity as maxSpeed for no limit. A zero deltaTime leaves current and velocity unchanged.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static bool Approximately(float a, float b);
    /// 1 for zero and positive values.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Floor(float f);
    /// Half to even.
    static float Round(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);

    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Exp(float p);
    static float Log(float f);
    static float Log(float f, float base);
    static float Sin(float f);
    static float Cos(float f);
    static float Atan2(float y, float x);

    /// False for zero and negative values.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// Smallest power of two at or above value; 0 for values at or below 0.
    static int NextPowerOfTwo(int value);
    /// Ties go to the larger power.
    static int ClosestPowerOfTwo(int value);

    /// Classic 2D gradient noise mapped to [0, 1]; deterministic, period 256.
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
